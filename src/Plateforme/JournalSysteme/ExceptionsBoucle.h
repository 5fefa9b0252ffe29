#pragma once
// What the event loop calls (socket events, accepted connections, timer
// actions) runs through here: an exception it lets out is written to the
// machine's journal and stops there, never crossing the loop.

#include <functional>

// Runs the action; `lieu` names the kind of event in the journal.
void ExecuterDepuisBoucle(const char* lieu, const std::function<void()>& action) noexcept;
