#pragma once

#include <memory>

#include "pages/EditorContext.h"
#include "pages/EditorPage.h"

/** The page for a PageIndex; an index outside the six gives an empty EditorPage. */
std::unique_ptr<EditorPage> createPage (int pageIndex, EditorContext& context);
