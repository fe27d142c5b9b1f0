// The desktop's share sheet.
#include "social/share_sheet_panel.h"

#include "platform/scene/engine.h"
#include "platform/services/share_targets.h"
#include "platform/ui/text.h"

// Show unpacks a share intent into a picture address and one line of text, and the button choices
// act on those two members later, so Show has to run first. Each choice except closing reports its
// result on the status line, which starts out with the shared text in quotes.
void ShareSheetPanel::Show(const pm::AndroidIntent& chooser)
{
    using pm::AndroidIntent;
    // A chooser carries the send intent as its first target. An intent without targets is read as
    // the send intent itself, so both forms work.
    const AndroidIntent* send = chooser.targets.empty() ? &chooser : &chooser.targets.front();
    m_pictureUri = send->extra(AndroidIntent::kExtraStream);
    const std::string body = send->extra(AndroidIntent::kExtraText);
    const std::string subject = send->extra(AndroidIntent::kExtraSubject);
    // The space is added only between two non-empty parts: "Hi" and "#tag" give "Hi #tag", while
    // "#tag" alone stays as it is.
    m_text = body.empty() ? subject : subject.empty() ? body : body + " " + subject;
    // The title is read from the outer intent, not from the send intent inside it.
    if (pm::Text* title = m_titleTxt.get()) title->setText(chooser.extra(AndroidIntent::kExtraTitle));
    setStatus(m_text.empty() ? std::string() : "\"" + m_text + "\"");
    if (pm::GameObject* panel = m_panel.get()) panel->setActive(true);
}

void ShareSheetPanel::ButtonCallback(int index)
{
    pm::ShareTargets& targets = pm::shareTargets(engine());
    switch (index)
    {
    case 0:
        if (pm::GameObject* panel = m_panel.get()) panel->setActive(false);
        break;
    case 1:
        setStatus(targets.openFile(m_pictureUri) ? "Picture opened" : "The picture cannot be shown");
        break;
    case 2:
        setStatus(targets.openFile(pm::folderUriOf(m_pictureUri)) ? "Folder opened"
                                                                  : "The folder cannot be shown");
        break;
    case 3:
        setStatus(targets.copyText(m_text) ? "Text copied" : "The text could not be copied");
        break;
    default:
        break;
    }
}

void ShareSheetPanel::setStatus(const std::string& text)
{
    if (pm::Text* status = m_statusTxt.get()) status->setText(text);
}
