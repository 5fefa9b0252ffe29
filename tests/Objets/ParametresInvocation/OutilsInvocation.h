/*
 * Shared fixtures for the invocation-parameter tests. They provide a record, a variant record and
 * two set types described to the type system, plus a serialisable object that counts its
 * destructions. Parametre builds a parameter description and its container from a type and moves
 * one value through them. Ecrire copies the value into the container and writes it; Lire reads
 * into the container and copies the value out. TFormatterTrace turns block, string, integer and
 * GUID writes into text, and Tracer returns what TracerInvocation writes into a fresh one.
 */
#pragma once
// Types and helpers shared by the tests of the invocation parameters.

#include "Objets/ParametresInvocation/CreationSerialisateur.h"
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/InfoParametre.h"
#include "Objets/Serialisation/BinaryFormatter.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Objets/OutilsFlux.h"

#include <gtest/gtest.h>

namespace essai_invocation {

struct TypeEssaiRecord {
    qint32 Entier = 0;
    QString Texte;
    double Reel = 0;
};
// ORVO_RECORD describes the three fields to the type system in the order they are listed.
ORVO_RECORD(TypeEssaiRecord, ORVO_CHAMP(Entier), ORVO_CHAMP(Texte), ORVO_CHAMP(Reel))

// A record of fixed layout with a variant part (the union).
struct TypeEssaiVariant {
    qint32 Genre = 0;
    // Entier and Reel share storage in the union, yet both are listed as fields of the record.
    union {
        qint32 Entier;
        double Reel;
    };
};
ORVO_RECORD(TypeEssaiVariant, ORVO_CHAMP(Genre), ORVO_CHAMP(Entier), ORVO_CHAMP(Reel))

ORVO_INTERVALLE(Essai0a31, quint8, 0, 31)
struct TypeEnsemble0a31 {
    // A set over 0..31 needs 32 bits, one per value, which is 4 bytes. The set over 0..8 below has
    // 9 values, which fits in 2 bytes.
    quint8 Octets[4];
};
ORVO_ENSEMBLE(TypeEnsemble0a31, TypeInfo_Essai0a31())

ORVO_INTERVALLE(Essai0a8, quint8, 0, 8)
struct TypeEnsemble0a8 {
    quint8 Octets[2];
};
ORVO_ENSEMBLE(TypeEnsemble0a8, TypeInfo_Essai0a8())

// An object owned by whoever holds it, with a little content.
class TObjetParametre : public TObjetSerialisable {
    ORVO_SERIALISABLE(TObjetParametre, TObjetSerialisable)

public:
    explicit TObjetParametre(bool libererAZero = false) : TObjetSerialisable(libererAZero) {}
    explicit TObjetParametre(qint32 valeur) : TObjetSerialisable(false), Valeur(valeur) {}
    // Detruits counts destructions across every instance, so a test can check whether a parameter
    // destroyed an object it held.
    ~TObjetParametre() override { ++Detruits; }

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->WriteInteger(Valeur); }
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) override { formatter->ReadInteger(Valeur); }

    qint32 Valeur = 0;
    static inline int Detruits = 0;
};

// One parameter made from a type, with its container, as a call makes it.
struct Parametre {
    Possede<TInfoParametreServiceInvocable> Description;
    TGestionnaireConteneurs Gestionnaire;
    // Conteneur points at a container owned by Gestionnaire and stays valid only as long as this
    // Parametre lives.
    TConteneurParametre* Conteneur = nullptr;

    explicit Parametre(PTypeInfo type, const QString& nom = QStringLiteral("P"))
        : Parametre(CreerSerialisateurParametre(nom, type), nom) {}
    Parametre(const Ref<ISerialisateurParametre>& serialisateur, const QString& nom)
        : Description(Creer<TInfoParametreServiceInvocable>(nom, nom)) {
        Description->SetSerialisateur(serialisateur);
        Conteneur = &Gestionnaire.GetOrCreate(*Description);
    }
    // The container is reset through the description before the members are destroyed.
    ~Parametre() { Description->ReinitialiserConteneur(*Conteneur, false); }

    QByteArray Ecrire(const void* valeur, bool contenuSeul = false) {
        // The value is first copied into the container, and the write then reads it from there.
        Description->CopierValeur(valeur, Conteneur->AdresseValeur(), false);
        auto formatter = NouveauFormatter();
        // A negative result from EcrireValeur is reported as a test failure, but the bytes written
        // are still returned.
        EXPECT_GE(Description->EcrireValeur(*Conteneur, formatter.get(), contenuSeul), 0);
        return Contenu(*formatter);
    }
    // Reads the whole of `octets` into the value.
    void Lire(const QByteArray& octets, void* valeur, bool contenuSeul = false) {
        auto formatter = NouveauFormatter(octets);
        EXPECT_GE(Description->LireValeur(*Conteneur, formatter.get(), contenuSeul), 0);
        // Reading must consume every byte given; leftover bytes fail the test.
        EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
        Description->CopierValeur(Conteneur->AdresseValeur(), valeur, false);
    }
};

// A formatter that writes the blocks and values of traces as text:
// Nom{valeur}...
class TFormatterTrace : public TBinaryFormatter {
public:
    // UTF-8 text with exception mode on errors. Only the five overridden writes add to Trace; any
    // other write goes to the binary stream.
    TFormatterTrace() : TBinaryFormatter(QStringConverter::Utf8, TModeErreur::Exception) {}

    // Opening a block adds its name and an opening brace; FinEcritureBloc closes it with "}",
    // giving Nom{valeur}.
    qint32 DebutEcritureBloc(const QString& nom) override {
        Trace += nom + u'{';
        return 0;
    }
    qint32 FinEcritureBloc() override {
        Trace += u'}';
        return 0;
    }
    qint32 WriteString(const QString& valeur) override {
        Trace += valeur;
        return 0;
    }
    // Integers are written as decimal text.
    qint32 WriteLongIntAutrement(qint32 valeur) override {
        Trace += QString::number(valeur);
        return 0;
    }
    qint32 WriteGUID(const TGUID& valeur) override {
        Trace += valeur.ToString();
        return 0;
    }

    QString Trace;
};

// A fresh formatter is used on each call, so the returned trace holds only this object's output.
inline QString Tracer(IFSTraceInfoInvocation& objet) {
    Possede<TFormatterTrace> formatter(Creer<TFormatterTrace>());
    objet.TracerInvocation(formatter.get());
    return formatter->Trace;
}

}  // namespace essai_invocation
