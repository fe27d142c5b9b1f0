// The share targets of tests and the headless driver: nothing is shown or copied; every
// call is recorded, refused ones too.
#pragma once

#include <string>
#include <vector>

#include "platform/services/share_targets.h"

namespace pm {

class FakeShareTargets final : public ShareTargets
{
public:
    struct Call
    {
        std::string what; // "open" or "copy"
        std::string value;
        bool accepted;
    };

    bool openFile(std::string_view fileUri) override
    {
        const bool ok = isFileUri(fileUri);
        m_calls.push_back({"open", std::string(fileUri), ok});
        return ok;
    }
    bool copyText(std::string_view text) override
    {
        m_calls.push_back({"copy", std::string(text), true});
        m_clipboard = std::string(text);
        return true;
    }
    const std::vector<Call>& calls() const { return m_calls; }
    const std::string& clipboard() const { return m_clipboard; }
    void clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
    std::string m_clipboard;
};

} // namespace pm
