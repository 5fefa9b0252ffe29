#pragma once
// The event loop of the tests over real sockets: created when the process
// has none yet, and freed by the test that created it.

#include <QCoreApplication>

#include <memory>

inline std::unique_ptr<QCoreApplication> ApplicationEssai() {
    if (QCoreApplication::instance()) return nullptr;
    static int argc = 1;
    static char nom[] = "test_Communication";
    static char* argv[] = {nom, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}
