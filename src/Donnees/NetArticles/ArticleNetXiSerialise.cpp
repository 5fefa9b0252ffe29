/*
 * Holds one article's network value in a container obtained from its table, writes and reads it
 * with the table's own writer and reader, and gives the container back to the table's serialiser
 * on destruction.
 */
#include "Donnees/NetArticles/ArticleNetXiSerialise.h"

TArticleNetXiSerialise::TArticleNetXiSerialise(TNetXi& table, quint32 numero)
    : TObjetSerialisable(false),
      FTable(table),
      FSerialiseur(&table.Serialiseur()),
      FConteneur(table.CreerConteneur(FGestionnaire, table.ClassName())) {
    // Number 0 skips preparation: the ident stays 0 and the container empty, ready to be read
    // into.
    if (numero != 0) FNumero = table.PreparerValeurArticle(numero, *FConteneur);
}

TArticleNetXiSerialise::~TArticleNetXiSerialise() {
    // Checked because the container may be absent; the serialiser held here is used, not the
    // table's.
    if (FConteneur) FSerialiseur->ReinitialiserConteneur(*FConteneur, true);
}

void TArticleNetXiSerialise::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    SerialiserBase(formatter);
    formatter->WriteCardinal(FNumero);
    formatter->WriteInteger(FTable.TailleArticle());
    FTable.EcrireArticleReseau(formatter, *FConteneur);
}

void TArticleNetXiSerialise::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    DeserialiserBase(formatter);
    quint32 numero = 0;
    qint32 taille = 0;
    // Any failed read leaves FNumero unchanged; the size is read only to step over it.
    if (!LectureReussie(formatter) || formatter->ReadCardinal(numero) < 0 || formatter->ReadInteger(taille) < 0) return;
    FNumero = numero;
    FTable.LireArticleReseau(formatter, *FConteneur);
}
