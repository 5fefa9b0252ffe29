#pragma once
// While a base of another version is read, its data map old idents to new
// ones through named translators, kept by a dictionary that owns them.

#include "Objets/Noyau/ObjetInterfacable.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct ITranslateurCardinal : virtual IInterface {
    ORVO_GUID("{358A3FD6-F4DD-4D9A-AE31-524E338B13A7}")
    // A second translation of the same old value raises EListError.
    virtual void AjouterTranslation(quint32 ancien, quint32 nouveau) = 0;
    // 0 for 0 and for an old value without translation.
    virtual quint32 Translater(quint32 ancien) = 0;
};

// A translator that also has work to do once the base is read.
struct ITraitementPostLecture : virtual IInterface {
    ORVO_GUID("{6A3B7C8F-2DAA-4215-9293-DA0BCF316013}")
    virtual void TraiterPostLecture() = 0;
};

class TTranslateurCardinal : public TObjetInterfacable, public virtual ITranslateurCardinal {
    ORVO_CLASSE(TTranslateurCardinal, TObjetInterfacable)

public:
    TTranslateurCardinal() : TObjetInterfacable(false) {}

    void AjouterTranslation(quint32 ancien, quint32 nouveau) override;
    quint32 Translater(quint32 ancien) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    QHash<quint32, quint32> FTranslations;
};

class TDictionnaireConvertisseurs : public TObject {
    ORVO_CLASSE(TDictionnaireConvertisseurs, TObject)

public:
    TDictionnaireConvertisseurs() = default;
    TDictionnaireConvertisseurs(const TDictionnaireConvertisseurs&) = delete;
    TDictionnaireConvertisseurs& operator=(const TDictionnaireConvertisseurs&) = delete;
    ~TDictionnaireConvertisseurs() override;

    // A second translator under one name raises EListError (the one given is
    // freed); one with work after reading is listed for TraiterPostLecture.
    void AjouterTranslateur(const QString& nom, Possede<TObjetInterfacable> translateur);
    void AjouterTranslateurCardinal(const QString& nom);
    // Through the named translator when it translates Cardinals; else
    // nothing, and 0.
    void AjouterTranslation(const QString& nom, quint32 ancien, quint32 nouveau);
    quint32 Translater(const QString& nom, quint32 ancien);
    // Null when absent.
    TObjetInterfacable* Get(const QString& nom) const { return FTranslateurs.value(nom); }
    // Each listed translator's work, in the order they were added; a failing
    // one does not stop the others.
    void TraiterPostLecture();

private:
    QHash<QString, TObjetInterfacable*> FTranslateurs;  // owned
    QStringList FListeConvertisseursPostLecture;
};
