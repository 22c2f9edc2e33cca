#pragma once

#include <memory>

#include "pages/EditorContext.h"
#include "pages/EditorPage.h"

/** The page for a PageIndex; pages that are not built yet are empty EditorPages. */
std::unique_ptr<EditorPage> createPage (int pageIndex, EditorContext& context);
