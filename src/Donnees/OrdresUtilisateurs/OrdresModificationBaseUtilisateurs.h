#pragma once
// The change orders of the user base: one created, modified or deleted
// record, broadcast by the data server and applied to the receiving side's
// user base, then announced to the registry of its kind.
//
// Request, after the order's: the kind (Integer, GM_...), the ident of the
// changed article (Cardinal), then, unless the kind is a deletion, the
// record. An assignment's references travel as the idents of the articles
// they name (profile, group, user): written from the sender's tables, read
// into the numbers of the receiver's (0 for an ident it lacks). A kind or an
// enumeration out of its range, or a login or password that is not the
// hexadecimal of a scrambled one, fails the read.
//
// The change runs on the record table of the service's net table of its
// kind, between the net table's before and after hooks. A change that
// cannot be made (no service, base or net table; an unknown ident; a
// refusal) is silent: no notification, no error. A deletion goes through the
// table's own rule: the assignments naming the article go with it and the
// numbers the table kept of it are cleared.

#include "Donnees/Ordres/OrdreReseau.h"
#include "Donnees/OrdresUtilisateurs/GlobalesNotificationBaseUtilisateurs.h"

class TOrdreModificationBaseUtilisateurs : public TCommandeReseau {
    ORVO_SERIALISABLE(TOrdreModificationBaseUtilisateurs, TCommandeReseau)

public:
    // The virtual constructor: a creation of ident 0.
    explicit TOrdreModificationBaseUtilisateurs(bool libererAZero) : TCommandeReseau(libererAZero) {}
    TOrdreModificationBaseUtilisateurs(const Ref<IInterlocuteur>& interlocuteur, TypeGenreModif genre, quint32 ident)
        : TCommandeReseau(interlocuteur), FGenre(genre), FIdent(ident) {}

    TypeGenreModif GetGenre() const { return FGenre; }
    quint32 GetIdent() const { return FIdent; }
    // The kind as the net tables number a change: creation 0, modification
    // 1, deletion 2.
    qint32 GenreOperation() const { return qint32(FGenre); }

    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    Ref<IResultat> Traiter() override { return nullptr; }
    virtual void EcrireArticle(IFormatter* formatter) { Q_UNUSED(formatter); }
    virtual void LireArticle(IFormatter* formatter) { Q_UNUSED(formatter); }

    // Applies the change to the record table of the net table so named; a
    // change made is notified with the order's ident (identCreation for a
    // creation).
    template <class TTable, class TArticle>
    void Appliquer(const QString& nomNetTable, TArticle& article, quint32 identCreation,
                   void (*notifier)(TTable*, TypeGenreModif, quint32));

private:
    TypeGenreModif FGenre = GM_Creation;
    quint32 FIdent = 0;
};

class TOrdreModificationUtilisateur : public TOrdreModificationBaseUtilisateurs {
    ORVO_SERIALISABLE(TOrdreModificationUtilisateur, TOrdreModificationBaseUtilisateurs)

public:
    using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
    TOrdreModificationUtilisateur(const Ref<IInterlocuteur>& interlocuteur, TypeGenreModif genre, quint32 ident,
                                  const TypeUtilisateur& article)
        : TOrdreModificationBaseUtilisateurs(interlocuteur, genre, ident), FArticle(article) {}

    const TypeUtilisateur& Article() const { return FArticle; }

protected:
    Ref<IResultat> Traiter() override;
    void EcrireArticle(IFormatter* formatter) override;
    void LireArticle(IFormatter* formatter) override;

private:
    TypeUtilisateur FArticle;
};

class TOrdreModificationGroupeUtilisateurs : public TOrdreModificationBaseUtilisateurs {
    ORVO_SERIALISABLE(TOrdreModificationGroupeUtilisateurs, TOrdreModificationBaseUtilisateurs)

public:
    using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
    TOrdreModificationGroupeUtilisateurs(const Ref<IInterlocuteur>& interlocuteur, TypeGenreModif genre,
                                         quint32 ident, const TypeGroupeUtilisateurs& article)
        : TOrdreModificationBaseUtilisateurs(interlocuteur, genre, ident), FArticle(article) {}

    const TypeGroupeUtilisateurs& Article() const { return FArticle; }

protected:
    // A creation is notified with the ident the record carries.
    Ref<IResultat> Traiter() override;
    void EcrireArticle(IFormatter* formatter) override;
    void LireArticle(IFormatter* formatter) override;

private:
    TypeGroupeUtilisateurs FArticle;
};

class TOrdreModificationAffectationUtilisateur : public TOrdreModificationBaseUtilisateurs {
    ORVO_SERIALISABLE(TOrdreModificationAffectationUtilisateur, TOrdreModificationBaseUtilisateurs)

public:
    using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
    TOrdreModificationAffectationUtilisateur(const Ref<IInterlocuteur>& interlocuteur, TypeGenreModif genre,
                                             quint32 ident, const TypeAffectationUtilisateur& article)
        : TOrdreModificationBaseUtilisateurs(interlocuteur, genre, ident), FArticle(article) {}

    // Its references are article numbers of the local user base.
    const TypeAffectationUtilisateur& Article() const { return FArticle; }

protected:
    Ref<IResultat> Traiter() override;
    void EcrireArticle(IFormatter* formatter) override;
    void LireArticle(IFormatter* formatter) override;

private:
    TypeAffectationUtilisateur FArticle;
};

class TOrdreModificationProfilServeur : public TOrdreModificationBaseUtilisateurs {
    ORVO_SERIALISABLE(TOrdreModificationProfilServeur, TOrdreModificationBaseUtilisateurs)

public:
    using TOrdreModificationBaseUtilisateurs::TOrdreModificationBaseUtilisateurs;
    TOrdreModificationProfilServeur(const Ref<IInterlocuteur>& interlocuteur, TypeGenreModif genre, quint32 ident,
                                    const TypeProfilServeur& article)
        : TOrdreModificationBaseUtilisateurs(interlocuteur, genre, ident), FArticle(article) {}

    const TypeProfilServeur& Article() const { return FArticle; }

protected:
    // The host address travels as its IPv4 address and port; its family
    // does not travel.
    Ref<IResultat> Traiter() override;
    void EcrireArticle(IFormatter* formatter) override;
    void LireArticle(IFormatter* formatter) override;

private:
    TypeProfilServeur FArticle;
};

// Declares the four change orders with their factories.
void DeclarerOrdresModificationBaseUtilisateurs();
