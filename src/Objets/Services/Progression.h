#pragma once
// A wait window that callers drive: texts, a gauge between bounds, an
// interrupt button. The last reference frees the window.

#include "Plateforme/Rtl/Interface.h"

#include <QString>

struct IProgression : virtual IInterface {
    ORVO_GUID("{6690DAC9-3298-4B0B-85A8-3BD4688EC613}")
    // True once the user asked to interrupt.
    virtual bool GetInterrompu() = 0;
    virtual void SetTexte(const QString& texte) = 0;
    virtual void SetTexteInfoProgression(const QString& texte) = 0;
    virtual void SetValeur(quint32 valeur) = 0;
    virtual void SetValeurMin(quint32 valeur) = 0;
    virtual void SetValeurMax(quint32 valeur) = 0;
    virtual void Avancer(quint32 pas) = 0;
    virtual void SetOptions(quint8 options) = 0;
    virtual quint8 GetOptions() = 0;
    virtual void Afficher() = 0;
    virtual void Masquer() = 0;
};
