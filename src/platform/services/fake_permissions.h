// The permission plugin of tests and the headless driver: nothing is granted until the
// player allows it; what the player answers is steered; every check and request is recorded.
// As on a phone, "deny for ever" is remembered: later requests are refused without asking.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/services/permissions.h"

namespace pm {

class FakePermissions final : public Permissions
{
public:
    enum class Answer
    {
        Allow,
        Deny,
        DenyForever
    };
    struct Request
    {
        std::string permission;
        Answer answer; // what the player answered (DenyForever also when asked no more)
        bool asked;    // false: refused without asking, after an earlier "deny for ever"
    };

    // --- steering ---
    // What the player answers to every later request (Allow unless set).
    void setAnswer(Answer answer) { m_answer = answer; }
    Answer answer() const { return m_answer; }
    // Grants or withdraws a permission, as the system settings would (withdrawing also
    // forgets a "deny for ever").
    void setGranted(const std::string& permission, bool granted);

    // --- records ---
    const std::vector<std::string>& checks() const { return m_checks; }
    const std::vector<Request>& requests() const { return m_requests; }
    const std::set<std::string>& granted() const { return m_granted; }
    void clearRecords()
    {
        m_checks.clear();
        m_requests.clear();
    }

    bool isGranted(std::string_view permission) const override;
    void request(std::string_view permission, PermissionCallbacks callbacks) override;

private:
    Answer m_answer = Answer::Allow;
    std::set<std::string> m_granted;
    std::set<std::string> m_neverAsk;
    mutable std::vector<std::string> m_checks;
    std::vector<Request> m_requests;
};

} // namespace pm
