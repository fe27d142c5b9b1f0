// Listener lists: listeners changing the list while it runs, and copies starting empty.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/ui_event.h"

namespace pm {
namespace {

TEST(UiEvent, ListenersAddedDuringAnInvokeWaitForTheNext)
{
    UiEvent<int> e;
    std::vector<std::string> calls;
    e.addListener([&](int v) {
        calls.push_back("first " + std::to_string(v));
        // Each run of the first listener adds another late one. The second invoke therefore calls
        // the one added during the first, but not the one it has just added, so "late 2" appears
        // once.
        e.addListener([&](int w) { calls.push_back("late " + std::to_string(w)); });
    });
    e.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
    calls.clear();
    e.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "late 2"}));
}

TEST(UiEvent, ListenersRemovedDuringAnInvokeAreSkipped)
{
    UiEvent<> e;
    std::vector<int> calls;
    // Declared before the first listener because that lambda captures it by reference; the real id
    // is filled in below, before invoke reads it.
    UiEvent<>::ListenerId second = 0;
    e.addListener([&] {
        calls.push_back(1);
        e.removeListener(second);
    });
    second = e.addListener([&] { calls.push_back(2); });
    e.addListener([&] {
        calls.push_back(3);
        // This listener removes itself while running, along with the fourth, which has not had its
        // turn and so must not run.
        e.removeAllListeners();
    });
    e.addListener([&] { calls.push_back(4); });
    e.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(UiEvent, AThrowingListenerLeavesTheListUsable)
{
    UiEvent<> e;
    int calls = 0;
    const auto id = e.addListener([] { throw std::runtime_error("boom"); });
    e.addListener([&] { ++calls; });
    // The exception leaves invoke and ends that round, so the counting listener is not reached;
    // the final count of 1 comes from the second invoke alone.
    EXPECT_THROW(e.invoke(), std::runtime_error);
    e.removeListener(id);
    EXPECT_EQ(e.listenerCount(), 1u);
    e.invoke();
    EXPECT_EQ(calls, 1);
}

TEST(UiEvent, CopiesStartWithoutListenersAndIndexBindingsPassTheIndex)
{
    UiEvent<> e;
    std::vector<int> got;
    // The event carries no arguments; the 4 is stored with the listener and handed to it on each
    // invoke.
    e.addListener([&](int i) { got.push_back(i); }, 4);
    const UiEvent<> copy = e;
    EXPECT_EQ(copy.listenerCount(), 0u);
    e.invoke();
    EXPECT_EQ(got, std::vector<int>{4});
}

} // namespace
} // namespace pm
