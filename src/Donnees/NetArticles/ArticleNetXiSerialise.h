#pragma once
// One article of a network table as an article command carries it: its
// ident and its network value, held in a container of the table's own
// value type. Written (in whatever format the command is written) as
//     Boolean False | ident (Cardinal) | size of the network value
//     (Integer, informative: ignored on reading) | the network value
// through the table's own value writer and reader, so that a table whose
// values have another size still reads it with its own reader.

#include "Donnees/NetDonnees/NetXi.h"

class TArticleNetXiSerialise : public TObjetSerialisable {
    ORVO_CLASSE(TArticleNetXiSerialise, TObjetSerialisable)

public:
    // Article `numero` of the table (borrowed: the base owns it): its ident,
    // and its value converted to the network form. 0, or a number without
    // article, gives ident 0 and an empty value, to be read.
    TArticleNetXiSerialise(TNetXi& table, quint32 numero);
    ~TArticleNetXiSerialise() override;

    TNetXi& Table() const { return FTable; }
    TConteneurParametre& Conteneur() const { return *FConteneur; }
    // The article's ident: the same in every copy of the base.
    quint32 Numero() const { return FNumero; }

    void Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;
    // The ident is kept only when read whole; the value reader raises
    // EExceptionLectureFichier when it fails.
    void Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) override;

private:
    TNetXi& FTable;
    TGestionnaireConteneurs FGestionnaire;
    // Held so that the container is given back even after the table has gone.
    Ref<ISerialisateurParametre> FSerialiseur;
    Possede<TConteneurParametre> FConteneur;
    quint32 FNumero = 0;
};
