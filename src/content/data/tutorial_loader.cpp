// Reading and checking tutorial.json.
#include "content/data/tutorial_loader.h"

#include "content/data/data_rules.h"
#include "content/data/json_reader.h"

using DataJson::failAt;
using DataJson::jsonPath;

void from_json(const nlohmann::json& json, tutorialFrameStruct& frame)
{
    DataJson::FieldReader fields(json, {"frame", "tutorialText"});
    fields.read("frame", frame.m_frame, DataRules::picturePath);
    fields.read("tutorialText", frame.m_tutorialText, DataRules::shownText);
}

TutorialData loadTutorial(std::string_view text, std::string_view fileName)
{
    DataJson::ReadScope scope(fileName);
    const nlohmann::json document = parseDataDocument(text, fileName);

    TutorialData tutorial;
    DataJson::FieldReader fields(document, {"tutorialFrames", "selectedPageDotColor", "fingerSprites"},
                                 DataJson::ObjectKind::FileTop);
    fields.read("tutorialFrames", tutorial.m_TutorialFrames);
    fields.read("selectedPageDotColor", tutorial.m_selectedPageDotColor);
    fields.readEach("fingerSprites", tutorial.m_fingerSprites, DataRules::picturePath);

    // The button reads "Done" on the last page: a tutorial without pages could never close.
    if (tutorial.m_TutorialFrames.empty()) failAt(jsonPath("tutorialFrames"), "needs at least one page");
    // The flip-book wraps its frame number around the sprite count.
    if (tutorial.m_fingerSprites.empty()) failAt(jsonPath("fingerSprites"), "needs at least one picture");
    return tutorial;
}
