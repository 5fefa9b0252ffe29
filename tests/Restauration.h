#pragma once
// What a test changed in the process put back when the scope ends, on every
// path (a failed assertion or an exception included): a replaceable
// function or setting given back its value (TValeurEnPlace), or any other
// undoing (TRestauration: a service family uninstalled, a platform setting
// cleared). Services of the registry have their own guard, TServiceEnPlace.

#include <functional>
#include <utility>

class TRestauration {
public:
    explicit TRestauration(std::function<void()> restaurer) : FRestaurer(std::move(restaurer)) {}
    ~TRestauration() { Restaurer(); }
    TRestauration(const TRestauration&) = delete;
    TRestauration& operator=(const TRestauration&) = delete;

    // Puts back before the scope ends; once only.
    void Restaurer() {
        if (const std::function<void()> restaurer = std::exchange(FRestaurer, {})) restaurer();
    }

private:
    std::function<void()> FRestaurer;
};

// `valeur` holds `nouvelle` for the scope, then its value from before.
template <class T>
class TValeurEnPlace {
public:
    TValeurEnPlace(T& valeur, T nouvelle) : FValeur(valeur), FAncienne(std::exchange(valeur, std::move(nouvelle))) {}
    ~TValeurEnPlace() { FValeur = std::move(FAncienne); }
    TValeurEnPlace(const TValeurEnPlace&) = delete;
    TValeurEnPlace& operator=(const TValeurEnPlace&) = delete;

private:
    T& FValeur;
    T FAncienne;
};
