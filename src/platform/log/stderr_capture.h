// Holds what a library writes to standard error while a call runs, so that a page of a
// library's chatter (a sound library probing every card) can become one line of our own.
// Standard error is back where it was when `finish()` returns or the capture ends.
#pragma once

#include <cstdio>
#include <string>

namespace pm {

class StderrCapture
{
public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Puts standard error back and returns what was written meanwhile (once; later calls
    // return nothing). When standard error could not be taken, nothing was held back.
    std::string finish();

    // The last line of `text` that says something, without a library's "name: (EE) " tag.
    static std::string lastLine(const std::string& text);

private:
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

} // namespace pm
