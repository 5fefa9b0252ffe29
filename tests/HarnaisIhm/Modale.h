#pragma once
// Answering a modal window from a test.
//
// `ouvrir` opens a modal window and waits in it (QDialog::exec or the
// toolkit's own nested loop). As soon as a modal window shows, `repondre` is
// called with it from inside that wait (a queued call, once the wait runs)
// and must close it (click a button, send a key, reject it). A watchdog
// bounds the whole: when the window is still open after `delai`, the test
// fails and the window is closed (rejected, closed, hidden) so that `ouvrir`
// returns; when even that does not end the wait within a second `delai`, the
// program stops with a message instead of hanging the suite.
//
// Fails also when no modal window showed, when the window is still open
// after `ouvrir` returned, or when `repondre` or `ouvrir` raised.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

class QWidget;

inline constexpr std::chrono::milliseconds kDelaiModale{10000};

::testing::AssertionResult RepondreAModale(const std::function<void()>& ouvrir,
                                           const std::function<void(QWidget& modale)>& repondre,
                                           std::chrono::milliseconds delai = kDelaiModale);
