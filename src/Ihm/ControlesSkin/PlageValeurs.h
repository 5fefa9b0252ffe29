#pragma once
// A value kept between a minimum and a maximum, as gauges and sliders hold
// it: a new minimum above the maximum raises the maximum, and the other way
// round; the value follows the bounds.

#include "Ihm/ControlesSkin/SkinControl.h"

#include <QtGlobal>

#include <algorithm>

class TPlageValeurs {
public:
    TPlageValeurs(int min, int max) : FMin(min), FMax(std::max(min, max)), FValeur(min) {}

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    int Valeur() const { return FValeur; }

    // Each answers whether the value changed.
    bool SetMin(int min) {
        FMin = min;
        FMax = std::max(FMax, min);
        return SetValeur(FValeur);
    }
    bool SetMax(int max) {
        FMax = max;
        FMin = std::min(FMin, max);
        return SetValeur(FValeur);
    }
    bool SetValeur(int valeur) {
        const int ancienne = FValeur;
        FValeur = std::clamp(valeur, FMin, FMax);
        return FValeur != ancienne;
    }

    // The value's share of `longueur`, from the minimum (0 for an empty range).
    int Proportion(int longueur) const { return ProportionDe(FValeur, longueur); }
    // The same for any value of the range.
    int ProportionDe(int valeur, int longueur) const {
        const qint64 etendue = qint64(FMax) - FMin;
        return int(etendue > 0 ? (qint64(std::clamp(valeur, FMin, FMax)) - FMin) * longueur / etendue : 0);
    }
    // The value whose share of `longueur` is `position`, rounded.
    int ValeurA(int position, int longueur) const {
        if (longueur <= 0) return FMin;
        const qint64 etendue = qint64(FMax) - FMin;
        return FMin + int((qint64(position) * etendue + longueur / 2) / longueur);
    }

private:
    int FMin;
    int FMax;
    int FValeur;
};

// A skinned control showing such a value (the gauge, the slider).
class TbsControleAPlage : public TbsSkinControl {
public:
    int MinValue() const { return FPlage.Min(); }
    int MaxValue() const { return FPlage.Max(); }
    int Value() const { return FPlage.Valeur(); }
    void SetMinValue(int valeur) { Changee(FPlage.SetMin(valeur)); }
    void SetMaxValue(int valeur) { Changee(FPlage.SetMax(valeur)); }
    // Kept between the two.
    void SetValue(int valeur) { Changee(FPlage.SetValeur(valeur)); }

protected:
    TbsControleAPlage(QWidget* parent, const QString& nomElement, int max)
        : TbsSkinControl(parent, nomElement), FPlage(0, max) {}
    // After each setting; `change`: the value moved.
    virtual void Changee(bool /*change*/) { update(); }
    const TPlageValeurs& Plage() const { return FPlage; }

private:
    TPlageValeurs FPlage;
};
