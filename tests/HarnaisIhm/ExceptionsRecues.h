#pragma once
// What event handlers hand to the toolkit's exception handler while this
// lives, by message (empty for what is not a std::exception); the previous
// handler comes back on destruction.

#include "Ihm/Evenements/ProtectionEvenements.h"

#include <QStringList>

#include <exception>

struct TExceptionsRecues {
    QStringList Messages;
    TGestionnaireExceptionIhm Precedent = DefinirGestionnaireExceptionIhm([this](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& erreur) {
            Messages << QString::fromUtf8(erreur.what());
        } catch (...) {
            Messages << QString();
        }
    });
    TExceptionsRecues() = default;
    TExceptionsRecues(const TExceptionsRecues&) = delete;
    TExceptionsRecues& operator=(const TExceptionsRecues&) = delete;
    ~TExceptionsRecues() { DefinirGestionnaireExceptionIhm(std::move(Precedent)); }
};
