#pragma once
// The application's identity (kind, version, names, year, country) and the
// product's: version 20.0.1.11 named "ZEB", year "2011", and the builders of
// the titles of its windows and version messages.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Services/InformationApplication.h"

struct IInformationApplicationZEB : virtual IInformationApplication {
    ORVO_GUID("{670CB040-EFEE-42E0-BF33-54F803D0C967}")
    // The application's version, " Razide" added to its name.
    virtual TypeVersion GetVersionRazide() = 0;
    // "20.0.1.11" -> 20.0.1.11 named "ZEB"; a piece that is not a number
    // raises EConvertError; each number is kept as a byte.
    virtual TypeVersion TexteVersVersion(const QString& texte) = 0;
    // The version's name, the country (" - be", " - ch"), " 2011" from one
    // number on, then " - " and the numbers from the second one up to `nombre`.
    virtual QString TitreAvecVersion(const TypeVersion& version, int nombre) = 0;
    // The same from the label (or the name) and the application's version.
    virtual QString TitreApplication(bool avecLibelle, int nombre) = 0;
};

inline Ref<IInformationApplicationZEB> GetInformationApplicationZEB() { return GetService<IInformationApplicationZEB>(); }

class TInformationApplication : public TObjetInterfacable, public virtual IInformationApplication {
    ORVO_CLASSE(TInformationApplication, TObjetInterfacable)

public:
    // Kind 9, the country's code text, the rest empty.
    TInformationApplication(const QString& produit, const TypeVersion& version);

    quint8 GetGenre() override { return FGenre; }
    TypeVersion GetVersion() override { return FVersion; }
    QString GetNom() override { return FNom; }
    QString GetLibelle() override { return FLibelle; }
    QString GetNomEtAnnee() override { return FNomEtAnnee; }
    // The version's name (empty: the whole title is empty), the extra text,
    // then the first `nombre` numbers joined with ".".
    QString TitreVersion(const TypeVersion& version, int nombre, const QString& supplement) override;
    QString GetProduit() override { return FProduit; }
    QString GetComposant() override { return FComposant; }
    QString GetAnnee() override { return FAnnee; }
    QString GetPays() override { return FPays; }
    qint32 GetValeur() override { return FValeur; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInformationApplication>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

    quint8 FGenre = 9;
    TypeVersion FVersion;
    QString FNom;
    QString FLibelle;
    QString FNomEtAnnee;
    QString FAnnee;
    QString FProduit;
    QString FComposant;
    QString FPays;
    qint32 FValeur = 0;
};

class TInformationApplicationZEB : public TInformationApplication, public virtual IInformationApplicationZEB {
    ORVO_CLASSE(TInformationApplicationZEB, TInformationApplication)

public:
    static TypeVersion VersionZEB();

    TInformationApplicationZEB(const QString& nom, const QString& libelle, quint8 genre, const QString& composant);

    // Extra text or "ZEB", " " and the year of the first number, then from
    // two numbers on " - " and the numbers from the second one.
    QString TitreVersion(const TypeVersion& version, int nombre, const QString& supplement) override;
    TypeVersion GetVersionRazide() override;
    TypeVersion TexteVersVersion(const QString& texte) override;
    QString TitreAvecVersion(const TypeVersion& version, int nombre) override;
    QString TitreApplication(bool avecLibelle, int nombre) override;

    // The year of a version's first number: n + 1994 up to 16, n + 1991 above.
    static int AnneeDeVersion(int premierNumero);
    // The construction of TitreAvecVersion from its first text, for a country
    // of distribution.
    static QString Titre(const QString& debut, const TypeVersion& version, int nombre, quint8 pays);

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInformationApplicationZEB>(this, iid, obj) ||
               TInformationApplication::ChercherInterface(iid, obj);
    }
};
