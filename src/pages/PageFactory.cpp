#include "pages/PageFactory.h"

#include "pages/EffectsPage.h"
#include "pages/ModelSettingsPage.h"
#include "pages/ReverbPage.h"
#include "pages/VibratoChorusPage.h"

std::unique_ptr<EditorPage> createPage (int pageIndex, EditorContext& context)
{
    juce::ignoreUnused (context);

    switch (pageIndex)
    {
        // Each page that exists is created here, in PageIndex order.
        case 0:
            return std::make_unique<ModelSettingsPage> (context);
        case 1:
            return std::make_unique<VibratoChorusPage> (context);
        case 2:
            return std::make_unique<EffectsPage> (context);
        case 4:
            return std::make_unique<ReverbPage> (context);
        default:
            return std::make_unique<EditorPage>();
    }
}
