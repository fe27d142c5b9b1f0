// The URL opener of tests and the headless driver: it opens nothing and records every link
// it was asked to open, refused ones included.
#pragma once

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace pm {

class FakeUrlOpener final : public UrlOpener
{
public:
    struct Opened
    {
        std::string url;
        bool accepted; // it passed isOpenableUrl, so the desktop would have opened it
    };

    bool open(std::string_view url) override
    {
        const bool ok = isOpenableUrl(url);
        m_opened.push_back({std::string(url), ok});
        return ok;
    }
    const std::vector<Opened>& opened() const { return m_opened; }
    void clear() { m_opened.clear(); }

private:
    std::vector<Opened> m_opened;
};

} // namespace pm
