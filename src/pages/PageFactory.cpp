/*
 * Turns a page number into a newly built page that the caller owns, and hands the shared editor
 * context on to that page's constructor.
 */
#include "pages/PageFactory.h"

#include "pages/ContactMapPage.h"
#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/RotaryAmpPage.h"
#include "pages/VibratoChorusPage.h"

std::unique_ptr<EditorPage> createPage (int pageIndex, EditorContext& context)
{
    switch (pageIndex)
    {
        // In PageIndex order.
        case 0:
            return std::make_unique<ModelSettingsPage> (context);
        case 1:
            return std::make_unique<VibratoChorusPage> (context);
        case 2:
            return std::make_unique<EffectsPage> (context);
        case 3:
            return std::make_unique<RotaryAmpPage> (context);
        case 4:
            return std::make_unique<ReverbPage> (context);
        case 5:
            return std::make_unique<ContactMapPage> (context);
        // The result is never null: -1 or 6 yields an object too, built without the context.
        default:
            return std::make_unique<EditorPage>();
    }
}
