// Standard error is pointed at a temporary file for the capture's life.
#include "platform/log/stderr_capture.h"

#include <unistd.h>

namespace pm {

// Points standard error at an unnamed temporary file and keeps a duplicate of the old descriptor,
// which finish uses to put it back before reading the file. A non-null m_file marks an active
// capture; when setup fails it stays null and finish returns nothing. The destructor also calls
// finish, which does nothing after an explicit call.
StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    m_file = std::tmpfile();
    if (!m_file) return;
    m_saved = dup(STDERR_FILENO);
    if (m_saved < 0 || dup2(fileno(m_file), STDERR_FILENO) < 0)
    {
        if (m_saved >= 0) close(m_saved);
        m_saved = -1;
        std::fclose(m_file);
        m_file = nullptr;
    }
}

StderrCapture::~StderrCapture()
{
    finish();
}

std::string StderrCapture::finish()
{
    if (!m_file) return {};
    // Any buffered text must reach the temporary file before the descriptor is switched back.
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO);
    close(m_saved);
    m_saved = -1;
    std::string text;
    // Both descriptors share one file offset, left at the end by the captured writes.
    std::rewind(m_file);
    char chunk[4096];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, m_file)) > 0;)
        text.append(chunk, n);
    std::fclose(m_file);
    m_file = nullptr;
    return text;
}

std::string StderrCapture::lastLine(const std::string& text)
{
    size_t end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return {};
    // Searching back from the last visible character skips trailing blank lines: "a\nb\n\n" gives
    // end 2, begin 1 and the line "b".
    const size_t begin = text.rfind('\n', end);
    std::string line = text.substr(begin == std::string::npos ? 0 : begin + 1,
                                   end + 1 - (begin == std::string::npos ? 0 : begin + 1));
    // "AL lib: (EE) ALCplaybackAlsa_open: Could not open ..." -> "ALCplaybackAlsa_open: Could not open ..."
    if (const size_t tag = line.find(") "); tag != std::string::npos && tag < 24 && line.find(": (") < tag)
        line = line.substr(tag + 2);
    return line;
}

} // namespace pm
