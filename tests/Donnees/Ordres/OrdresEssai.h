#pragma once
// The orders that the tests of orders and parties share, and the bytes they
// travel as. Fixtures declare the classes (DeclarerOrdresEssai), as their
// unit would.

#include "Donnees/Ordres/CommandeReseauComposee.h"
#include "Donnees/Ordres/OrdreDeclencherException.h"
#include "Donnees/Invocation/RequeteReseau.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Donnees/OrdresUtilisateurs/OrdresBaseUtilisateurs.h"
#include "Objets/Parametres/ExceptionNet.h"

#include "Objets/Parametres/OutilsParametres.h"

#include <QStringList>

namespace essai_ordres {

// What an order sent on a closed connection answers.
inline const QString kConnexionClose = QStringLiteral("Tentative d'envoi sur connexion close");

// Nothing but its result; its treatment gives nil.
class TCommandeVide : public TCommandeReseau {
    ORVO_SERIALISABLE(TCommandeVide, TCommandeReseau)

public:
    using TCommandeReseau::TCommandeReseau;

protected:
    Ref<IResultat> Traiter() override { return nullptr; }
};

// Its treatment gives an error with its Message, nil when it has none.
class TCommandeMessage : public TCommandeReseau {
    ORVO_SERIALISABLE(TCommandeMessage, TCommandeReseau)
    ORVO_PROPRIETES(TCommandeMessage,
                    ORVO_PROPRIETE(1, Message, QString, true, GetParametreString, SetParametreString))

public:
    using TCommandeReseau::TCommandeReseau;

protected:
    Ref<IResultat> Traiter() override {
        const QString message = GetParametreString(1);
        return message.isEmpty() ? nullptr : CreerRef<TErreur>(message);
    }
};

// An order (its reply expected) with a number. Its treatment notes the
// hooks and whether it runs synchronously; it gives nil for 0, the error
// "Valeur n" above 0, and raises EExceptionLectureFichier "Valeur n" below.
class TOrdreEssai : public TOrdreReseau {
    ORVO_SERIALISABLE(TOrdreEssai, TOrdreReseau)
    ORVO_PROPRIETES(TOrdreEssai, ORVO_PROPRIETE(1, Valeur, qint32, true, GetValeur, SetValeur))

public:
    using TOrdreReseau::TOrdreReseau;
    qint32 GetValeur() const { return GetValeurParametre<TParametreInteger>(1); }
    void SetValeur(qint32 valeur) { SetValeurParametre<TParametreInteger>(1, valeur); }

    QStringList Journal;

protected:
    void AvantTraiter() override { Journal << QStringLiteral("AvantTraiter"); }
    Ref<IResultat> Traiter() override {
        Journal << (GetSynchrone() ? QStringLiteral("Traiter synchrone") : QStringLiteral("Traiter"));
        const QString texte = QStringLiteral("Valeur %1").arg(GetValeur());
        if (GetValeur() < 0) throw EExceptionLectureFichier(CreerRef<TErreur>(texte));
        return GetValeur() > 0 ? CreerRef<TErreur>(texte) : nullptr;
    }
    void ApresTraiter() override { Journal << QStringLiteral("ApresTraiter"); }
};

// An order that offers the synchronous behaviour itself, as orders once did.
class TOrdreAutonome : public TOrdreEssai, public virtual IComportementSynchrone {
    ORVO_SERIALISABLE(TOrdreAutonome, TOrdreEssai)

public:
    using TOrdreEssai::TOrdreEssai;
    Ref<IResultat> ExecuterSynchrone(TOrdreReseau&, qint32) override { return nullptr; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IComportementSynchrone>(this, iid, obj) || TOrdreEssai::ChercherInterface(iid, obj);
    }
};

// A request carrying a byte run after its parameters; its treatment gives nil.
class TRequeteEssai : public TRequeteReseau {
    ORVO_SERIALISABLE(TRequeteEssai, TRequeteReseau)

public:
    using TRequeteReseau::TRequeteReseau;
    QByteArray Octets;

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TRequeteReseau::SerialiserRequete(formatter, format);
        EcrireOctets(formatter, Octets);
    }
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override {
        TRequeteReseau::DeserialiserRequete(formatter, format);
        if (LectureReussie(formatter)) LireOctets(formatter, Octets);
    }

protected:
    Ref<IResultat> Traiter() override { return nullptr; }
};

inline void DeclarerOrdresEssai() {
    TRequeteEssai::DeclarerMetaInfoClasse();
    TCommandeVide::DeclarerMetaInfoClasse();
    TCommandeMessage::DeclarerMetaInfoClasse();
    TOrdreEssai::DeclarerMetaInfoClasse();
    TOrdreAutonome::DeclarerMetaInfoClasse();
}

// An order of class T for the party, owned.
template <class T>
Possede<T> Nouvel(const Ref<IInterlocuteur>& interlocuteur = nullptr) {
    return Possede<T>(Creer<T>(interlocuteur));
}

inline Possede<TCommandeMessage> CommandeMessage(const QString& message) {
    Possede<TCommandeMessage> commande = Nouvel<TCommandeMessage>();
    commande->SetParametreString(1, message);
    return commande;
}

inline Possede<TOrdreEssai> OrdreEssai(qint32 valeur, const Ref<IInterlocuteur>& interlocuteur = nullptr) {
    Possede<TOrdreEssai> ordre = Nouvel<TOrdreEssai>(interlocuteur);
    ordre->SetValeur(valeur);
    return ordre;
}

// ---- bytes

// The object as a stream holds it in the format: its class name, then its part.
inline QByteArray Ecrire(IInterface* objet, TCustomFormatSerialisation& format) {
    auto formatter = NouveauFormatter();
    formatter->WriteInterface(objet, format);
    return Contenu(*formatter);
}

// The request of the user-base fetch, whole or partial, its sender waiting
// for the reply.
inline QByteArray RequeteRecupererBase(bool partielle) {
    const Possede<TCommandeRecupererBaseUtilisateurs> commande(
        Creer<TCommandeRecupererBaseUtilisateurs>(Ref<IInterlocuteur>(), partielle));
    QByteArray octets = Ecrire(commande.get(), TFSModeRequete::Instance());
    octets[TexteBinaire("TCOMMANDERECUPERERBASEUTILISATEURS").size()] = 1;  // synchronous
    return octets;
}

// The result parameter in its complete form, around the bytes of its value.
inline QByteArray ParametreResultat(const QByteArray& valeur) { return Entete("ResultatTraiter") + valeur; }
inline QByteArray Nil() { return TexteBinaire("NIL"); }
// A TErreur without children, as an object.
inline QByteArray Erreur(const QByteArray& message) {
    return TexteBinaire("TERREUR") + Entier32(0) + TexteBinaire(message);
}
// An EResultat descendant carrying an error with the message, as an object.
inline QByteArray ExceptionResultat(const QByteArray& classe, const QByteArray& message) {
    return TexteBinaire(classe) + TexteBinaire(message) + Erreur(message);
}

}  // namespace essai_ordres
