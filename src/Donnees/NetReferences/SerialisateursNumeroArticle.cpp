/*
 * Two serialisers of article numbers, built on the Cardinal one. The single-table serialiser
 * converts the container's number to its table's ident on write and back on read, and it describes
 * itself by the table's network name. The number-and-kind serialiser needs ResoudreParametres to
 * find its one-byte kind parameter before CreerConteneur, whose container shares the manager's
 * container of that kind. ExtraireDuCadre fills the kind from the call frame, and the kind, used
 * as an index into FTables, picks the table that converts the number. Each Deserialiser resets its
 * state first, so a description that fails to read leaves no table.
 */
#include "Donnees/NetReferences/SerialisateursNumeroArticle.h"

#include "Donnees/NetReferences/NomsTables.h"
#include "Objets/Outils/OutilsChaines.h"
#include "Objets/ParametresInvocation/GestionnaireConteneurs.h"
#include "Objets/ParametresInvocation/InfoParametre.h"
#include "Objets/Serialisation/BinaryFormatter.h"

#include "Plateforme/Rtl/Format.h"

// ---- number of one table

TXiClientServeur_& TSerialisateurNumeroArticle::TableLiee() const {
    if (!FTable) throw Exception(Format(NetReferences_RS_SansTable_S.Texte(), {ClassName()}));
    return *FTable;
}

qint32 TSerialisateurNumeroArticle::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    return formatter->WriteCardinal(TableLiee().IdentDepuisNumeroExistant(ValeurConteneur(conteneur)));
}

qint32 TSerialisateurNumeroArticle::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    // Zeroed before TableLiee, so even a missing table leaves 0; only a successful read is
    // converted.
    FixerValeurConteneur(conteneur, 0);
    TXiClientServeur_& table = TableLiee();
    quint32 ident = 0;
    const qint32 n = formatter->ReadCardinal(ident);
    if (n >= 0) FixerValeurConteneur(conteneur, table.NumeroDepuisIdentExistant(ident));
    return n;
}

void TSerialisateurNumeroArticle::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    formatter->WriteString(NomReseauTable(FTable));
}

void TSerialisateurNumeroArticle::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    FTable = nullptr;
    FNonResolu.clear();
    QString nom;
    if (formatter->ReadString(nom) < 0) return;
    if (nom.isEmpty()) FNonResolu = Format(NetReferences_RS_SansTable_S.Texte(), {ClassName()});
    // The table of the network table that the formatter's context finds under that name; otherwise
    // FTable stays null.
    if (TNetXi* netTable = NetTableDuContexte(formatter, nom, FNonResolu)) FTable = netTable->Table();
}

void TSerialisateurNumeroArticle::Tracer(IFormatter* formatter) {
    TSerialisateurParametreCardinal::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("NomTable"), [&] { formatter->WriteString(NomReseauTable(FTable)); });
}

// ---- number and kind

void TSerialisateurNumeroEtGenreArticle::ResoudreParametres(TInfosParametresParNomComplet& dictionnaire) {
    // Cleared first, so a lookup that raises leaves CreerConteneur refusing.
    FParametreGenre = nullptr;
    TInfoParametreServiceInvocable* genre = dictionnaire.Chercher(FNomParametreGenre);
    // One byte wide: neither this parameter nor any other kind of value.
    if (!genre || !genre->GetSerialisateur() || genre->GetTaille() != 1)
        throw Exception(Format(NetReferences_RS_ParametreGenreIntrouvable_S.Texte(), {NomBorne(FNomParametreGenre)}));
    FParametreGenre = genre;
}

Possede<TConteneurParametre> TSerialisateurNumeroEtGenreArticle::CreerConteneur(TGestionnaireConteneurs& gestionnaire,
                                                                               const QString& nom) {
    if (!FParametreGenre)
        throw Exception(Format(NetReferences_RS_ParametreGenreIntrouvable_S.Texte(), {NomBorne(FNomParametreGenre)}));
    // The kind container comes from the same manager, so the number reads the kind the manager
    // holds for that parameter.
    return Possede<TConteneurParametre>(
        new TConteneurNumeroEtGenreArticle(nom, gestionnaire.GetOrCreate(*FParametreGenre)));
}

void TSerialisateurNumeroEtGenreArticle::ExtraireDuCadre(TCadreAppel& cadre, quint32, TConteneurParametre& conteneur) {
    auto& numero = ConteneurDe<TConteneurNumeroEtGenreArticle>(conteneur);
    // Only a kind sent with the call is copied from the frame; the word argument is not used.
    if (FParametreGenre && (FParametreGenre->FMode & TInfoParametreServiceInvocable::ModeEnvoye))
        FParametreGenre->CopierValeur(FParametreGenre->GetAdresseValeur(cadre),
                                      numero.FConteneurGenreArticle->AdresseValeur(), false);
}

qint32 TSerialisateurNumeroEtGenreArticle::EcrireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    auto& numero = ConteneurDe<TConteneurNumeroEtGenreArticle>(conteneur);
    const quint8 genre = numero.ValeurGenre();
    TXiClientServeur_* table = TableDuGenre(genre);
    // Example: with FTables holding A, nullptr and B, kind 2 converts through B, while kind 1 or
    // kind 5 sends the number unchanged.
    const quint32 valeur = table ? table->IdentDepuisNumeroExistant(numero.FValeur) : numero.FValeur;
    // The Cardinal is written only if the kind byte was, and CumulerTaille folds its count into
    // the total.
    qint32 total = formatter->WriteByte(genre);
    if (total >= 0) TBinaryFormatter::CumulerTaille(total, formatter->WriteCardinal(valeur));
    return total;
}

qint32 TSerialisateurNumeroEtGenreArticle::LireValeur(TConteneurParametre& conteneur, IFormatter* formatter, bool) {
    auto& numero = ConteneurDe<TConteneurNumeroEtGenreArticle>(conteneur);
    numero.FValeur = 0;
    quint8 genre = 0;
    quint32 valeur = 0;
    if (formatter->ReadByte(genre) < 0 || formatter->ReadCardinal(valeur) < 0) return -1;
    // The kind read from the stream picks the table; it is not stored into the kind container
    // here.
    TXiClientServeur_* table = TableDuGenre(genre);
    numero.FValeur = table ? table->NumeroDepuisIdentExistant(valeur) : valeur;
    // The fixed 1 + 4 bytes of the kind and the Cardinal.
    return 5;
}

void TSerialisateurNumeroEtGenreArticle::Serialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    formatter->WriteString(FNomParametreGenre);
    formatter->WriteInteger(qint32(FTables.size()));
    for (TXiClientServeur_* table : std::as_const(FTables)) formatter->WriteString(NomReseauTable(table));
}

void TSerialisateurNumeroEtGenreArticle::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation&) {
    FParametreGenre = nullptr;
    FTables.clear();
    FNonResolu.clear();
    QString nomGenre;
    qint32 nombre = 0;
    if (formatter->ReadString(nomGenre) < 0 || formatter->ReadInteger(nombre) < 0) return;
    formatter->VerifierNombreLu(nombre, 4);
    // Names are read into locals and committed only after the whole list, so a read that fails
    // midway leaves the serialiser empty.
    QList<TXiClientServeur_*> tables;
    QString nonResolu;
    for (qint32 i = 0; i < nombre; ++i) {
        QString nom;
        if (formatter->ReadString(nom) < 0) return;
        // A kind whose table is unknown is no kind without table: its
        // numbers would travel unconverted.
        TNetXi* netTable = NetTableDuContexte(formatter, nom, nonResolu);
        // A null entry keeps each later table at its kind's index.
        tables.append(netTable ? netTable->Table() : nullptr);
    }
    FNomParametreGenre = nomGenre;
    FTables = tables;
    FNonResolu = nonResolu;
}

void TSerialisateurNumeroEtGenreArticle::Tracer(IFormatter* formatter) {
    TSerialisateurParametreCardinal::Tracer(formatter);
    TracerBloc(formatter, QStringLiteral("InfoParametreGenre"), [&] { formatter->WriteString(FNomParametreGenre); });
    TracerBloc(formatter, QStringLiteral("Tables"), [&] {
        for (TXiClientServeur_* table : std::as_const(FTables))
            TracerBloc(formatter, QStringLiteral("Table"),
                       [&] { formatter->WriteString(table ? NomReseauTable(table) : QStringLiteral("NIL")); });
    });
}

void DeclarerSerialisateursNumeroArticle() {
    TSerialisateurNumeroArticle::DeclarerMetaInfoClasse();
    TSerialisateurNumeroEtGenreArticle::DeclarerMetaInfoClasse();
}
