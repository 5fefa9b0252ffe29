/*
 * A modification command carrying one network-table article and its kind of modification. The
 * article is written as a nested binary block after the kind. When read from a binary stream, the
 * block is kept undecoded and Article decodes it on first use, in the reader's context. Older
 * command-file formats are read in line and decoded at once. Every read first drops the article
 * and any pending block.
 */
#include "Donnees/NetArticles/CommandeModificationArticle.h"

TCommandeModificationArticle::TCommandeModificationArticle(TNetXi& table, qint32 genre, quint32 numero,
                                                           const Ref<IInterlocuteur>& interlocuteur)
    : TCommandeModification(&table, interlocuteur),
      FGenre(genre),
      FArticle(Creer<TArticleNetXiSerialise>(table, numero)) {}

Ref<IMetaInfo> TCommandeModificationArticle::MetaInfoAlias() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{51FE3DCF-49BA-482C-843B-55AB0950D83A}"),
                                           QStringLiteral("MA"));
}

bool TCommandeModificationArticle::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<ICommandeArticle>(this, iid, obj) || TCommandeModification::ChercherInterface(iid, obj);
}

TNetXi& TCommandeModificationArticle::NetTable() {
    // The modified data must be a network table; anything else raises EInvalidCast.
    auto* table = dynamic_cast<TNetXi*>(GetNetDonnee());
    if (!table) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
    return *table;
}

TArticleNetXiSerialise& TCommandeModificationArticle::Article() {
    // Once decoded, the pending block is never read again.
    if (FArticle) return *FArticle;
    // Decoded into a fresh article that replaces FArticle only on success, so a failure keeps the
    // pending block for a later attempt.
    Possede<TArticleNetXiSerialise> article(Creer<TArticleNetXiSerialise>(NetTable(), 0u));
    // With no pending block, the empty article with ident 0 becomes the article.
    if (FEnAttente) {
        // Each attempt starts afresh: a failed one raises again.
        FEnAttente->GetStream()->SetPosition(0);
        FEnAttente->ReinitialiserStatut();
        FFormatEnAttente->Deserialiser(article.get(), FEnAttente.get());
        if (!LectureReussie(FEnAttente.get())) throw TCustomFormatter::CreerErreurLecture();
    }
    FArticle = std::move(article);
    FEnAttente.reset();
    FFormatEnAttente = nullptr;
    return *FArticle;
}

// ---- content

void TCommandeModificationArticle::EcrireContenu(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // The content is nested binary, so the formatter must offer IBinaryFormatter.
    const Ref<IBinaryFormatter> binaire = Caster<IBinaryFormatter>(formatter);
    formatter->WriteInteger(FGenre);
    if (FEnAttente) {
        // A block still pending is copied out as it was read, without decoding, so the command
        // passes on unchanged.
        binaire->EcrireFlux(*FEnAttente->GetStream());
        return;
    }
    // The article is serialised into its own binary stream sharing the outer formatter's context,
    // then that stream is embedded.
    Possede<TBinaryFormatter> article(Creer<TBinaryFormatter>(formatter->GetEncoding(), TModeErreur::Exception));
    article->SetContexte(formatter->GetContexte().get());
    format.Serialiser(&Article(), article.get());
    binaire->EcrireFlux(*article->GetStream());
}

void TCommandeModificationArticle::LireContenu(IFormatter* formatter, TCustomFormatSerialisation& format,
                                               bool enLigne) {
    FArticle.reset();
    FEnAttente.reset();
    FFormatEnAttente = nullptr;
    qint32 genre = 0;
    if (!LectureReussie(formatter) || formatter->ReadInteger(genre) < 0) return;
    // Only kinds from MM_Creation to MM_Suppression are accepted.
    if (genre < TNetXi::MM_Creation || genre > TNetXi::MM_Suppression) formatter->RefuserValeurHorsEtendue();
    FGenre = genre;
    // In line, the article follows in the outer stream itself and is decoded now; it is kept only
    // when read whole.
    if (enLigne) {
        Possede<TArticleNetXiSerialise> article(Creer<TArticleNetXiSerialise>(NetTable(), 0u));
        format.Deserialiser(article.get(), formatter);
        if (LectureReussie(formatter)) FArticle = std::move(article);
        return;
    }
    const Ref<IBinaryFormatter> binaire = Caster<IBinaryFormatter>(formatter);
    // A negative size cannot have been written: the stream is broken there.
    const qint64 debut = formatter->GetStream()->Position();
    qint32 taille = 0;
    if (formatter->ReadInteger(taille) < 0) return;
    if (taille < 0) formatter->RefuserValeurLue();
    // The size is only peeked: going back to the start lets LireFlux take the whole block, size
    // included.
    formatter->GetStream()->SetPosition(debut);
    // Decoded later in the reader's context, which finds the articles that the value may name.
    Possede<TBinaryFormatter> enAttente(Creer<TBinaryFormatter>(formatter->GetEncoding(), TModeErreur::Exception));
    enAttente->SetContexte(formatter->GetContexte().get());
    // A failed copy leaves nothing pending, so Article later yields the empty article.
    if (binaire->LireFlux(*enAttente->GetStream()) < 0 || !LectureReussie(formatter)) return;
    FEnAttente = std::move(enAttente);
    // The format is kept by address and must still exist when Article decodes the block.
    FFormatEnAttente = &format;
}

// ---- forms

void TCommandeModificationArticle::EcrireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeModification::EcrireFichierCommandes(formatter, format);
    EcrireContenu(formatter, format);
}

void TCommandeModificationArticle::LireFichierCommandes(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeModification::LireFichierCommandes(formatter, format);
    // These older command-file formats wrote the article in line rather than as a nested block.
    const bool ancien = format.InheritsFrom(TFSFichierCommandesPlusFormat::ClasseStatique()) ||
                        format.InheritsFrom(TFSFichierCommandesAvantArticleNetXiSerialise::ClasseStatique());
    LireContenu(formatter, format, ancien);
}

void TCommandeModificationArticle::SerialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeModification::SerialiserRequete(formatter, format);
    EcrireContenu(formatter, format);
}

void TCommandeModificationArticle::DeserialiserRequete(IFormatter* formatter, TCustomFormatSerialisation& format) {
    TCommandeModification::DeserialiserRequete(formatter, format);
    // Requests are always read as a nested block, decoded on first use.
    LireContenu(formatter, format, false);
}

void DeclarerCommandeModificationArticle() { DeclarerCommandeModification<TCommandeModificationArticle>(); }
