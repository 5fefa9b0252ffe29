#pragma once
// The change of one article of a network table ("MA"): its kind (0
// creation, 1 modification, 2 deletion) and the article, made by the sender
// from the table, decoded by a receiver only when first asked for.
//
// After the part of every modification command (the datum's name):
//     kind (Integer) | the article (TArticleNetXiSerialise) written by a
//     binary formatter of the outer text encoding, in the format of the
//     write, as one Int32-sized stream
// in network orders and in the current journal form. The two older journal
// forms hold the article inline after the kind: it is decoded at once.

#include "Donnees/Commandes/CommandeModification.h"
#include "Donnees/NetArticles/ArticleNetXiSerialise.h"
#include "Donnees/NetDonnees/CommandeArticle.h"

#include "Objets/Serialisation/BinaryFormatter.h"

class TCommandeModificationArticle : public TCommandeModification, public virtual ICommandeArticle {
    ORVO_SERIALISABLE(TCommandeModificationArticle, TCommandeModification)

public:
    explicit TCommandeModificationArticle(bool libererAZero) : TCommandeModification(libererAZero) {}
    // The change of article `numero` of the table, taken now: its value
    // after a creation or modification, before a deletion.
    TCommandeModificationArticle(TNetXi& table, qint32 genre, quint32 numero,
                                 const Ref<IInterlocuteur>& interlocuteur = nullptr);

    static Ref<IMetaInfo> MetaInfoAlias();

    // ---- ICommandeArticle. Conteneur and Numero decode a received article
    // first: on the command's datum, which must be a TNetXi (else
    // EInvalidCast), and only once; a decoding error raises and leaves the
    // article undecoded.
    qint32 Genre() override { return FGenre; }
    TConteneurParametre& Conteneur() override { return Article().Conteneur(); }
    quint32 Numero() override { return Article().Numero(); }
    // False while a received article waits to be decoded.
    bool Decode() const { return !FEnAttente; }

    // A received article never decoded is written as the bytes received.
    void EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // The current form keeps the article's bytes; the older forms (format
    // inheriting from TFSFichierCommandesPlusFormat or
    // TFSFichierCommandesAvantArticleNetXiSerialise) decode it before
    // returning. A kind outside 0..2 is refused as out of range, a negative
    // size of the article as a value that cannot have been written.
    void LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    void DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    void EcrireContenu(IFormatter* formatter, TCustomFormatSerialisation& format);
    void LireContenu(IFormatter* formatter, TCustomFormatSerialisation& format, bool enLigne);
    TArticleNetXiSerialise& Article();
    TNetXi& NetTable();

    qint32 FGenre = 0;
    // A received article still to decode, and the format it was written in
    // (a shared format instance).
    Possede<TBinaryFormatter> FEnAttente;
    TCustomFormatSerialisation* FFormatEnAttente = nullptr;
    Possede<TArticleNetXiSerialise> FArticle;
};

// Declares the command and links it to its short name.
void DeclarerCommandeModificationArticle();
