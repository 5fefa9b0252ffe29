/*
 * Turns a record type's description into a flat list of field descriptions and uses that list to
 * render, compare and dump records. CreerInfosChamps walks the type recursively through
 * DecrireRecord and DecrireType: each field, nested record field and enumeration-indexed array
 * element is added to a TInfosChamps, which owns it, keeps it in discovery order (an enclosing
 * field always before its inner fields) and indexes it by lower-cased full name. Field texts come
 * from the field's text representation, else from TexteValeur. TComparateurChamps builds ordered
 * key comparers over chosen fields, and TDebugStream stores dump texts as length-prefixed UTF-8.
 */
#include "Objets/Types/InfosChamps.h"

#include "Plateforme/Rtl/Ansi.h"
#include "Plateforme/Rtl/Format.h"

#include <QDateTime>
#include <QSet>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

// Up to 15 significant digits with the decimal point swapped for a comma, so 1.5 gives "1,5".
QString TexteFlottant(long double v) {
    return QString::number(double(v), 'g', 15).replace(u'.', u',');  // the French decimal comma
}

// The value counts days from 30/12/1899 and its fraction is the time of day: 2.75 gives 01/01/1900
// and 0.75 × 86400000 = 64800000 ms, so "01/01/1900 18:00:00".
QString TexteDateHeure(double v) {
    // Non-finite values and those beyond 3e6 days fall back to the plain number text.
    if (!std::isfinite(v) || std::fabs(v) > 3.0e6) return TexteFlottant(v);
    const double jours = std::trunc(v);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(jours));
    // The fraction's absolute value is used, so -1.25 gives 29/12/1899 06:00:00.
    const qint64 ms = qint64(std::llround(std::fabs(v - jours) * 86400000.0));
    QString texte = date.toString(QStringLiteral("dd/MM/yyyy"));
    // Rounding can reach exactly 86400000 ms, which QTime rejects; the modulo shows it as 00:00:00
    // on the same date.
    if (ms != 0) texte += u' ' + QTime::fromMSecsSinceStartOfDay(int(ms % 86400000)).toString(QStringLiteral("hh:mm:ss"));
    return texte;
}

QString TexteReference(const QString& nomType, const void* adresse) {
    // The address is written as 16 zero-padded hex digits, and toUpper applies to the whole text,
    // type name included.
    return QStringLiteral("(%1 @ %2)").arg(nomType).arg(quintptr(adresse), 16, 16, QChar(u'0')).toUpper();
}

// The generic text of a value of a described type.
QString TexteValeur(const void* p, PTypeInfo info) {
    // No type information at all renders as "(empty)".
    if (!info) return QStringLiteral("(empty)");
    const TOperationsNombre* nombre = info->Nombre;
    switch (info->Kind) {
    case tkInteger: return QString::number(nombre->LireEntier(p));
    // The low byte is mapped through the ANSI code page.
    case tkChar: return QString(AnsiVersCaractere(quint8(nombre->LireEntier(p))));
    case tkWChar: return QString(QChar(char16_t(nombre->LireEntier(p))));
    case tkEnumeration: {
        const qint64 valeur = nombre->LireEntier(p);
        const QString nom = info->NomValeur(valeur);
        // An ordinal with no value name falls back to its number.
        return nom.isEmpty() ? QString::number(valeur) : nom;
    }
    case tkFloat:
        if (!nombre) return QStringLiteral("(unknown)");  // Comp, Currency: no such values here
        if (info == TypeInfo<TDateTime>()) return TexteDateHeure(double(nombre->LireFlottant(p)));
        return TexteFlottant(nombre->LireFlottant(p));
    case tkInt64:
        // An unsigned 64-bit value is read as signed and reinterpreted, so values above the signed
        // maximum still print positive.
        return nombre->Signe ? QString::number(nombre->LireEntier(p)) : QString::number(quint64(nombre->LireEntier(p)));
    case tkString: {
        const auto* octets = static_cast<const quint8*>(p);
        // A short string keeps its length in byte 0; a declared maximum caps it, so a length byte
        // of 200 with LongueurMax 10 reads 10 characters.
        const qint32 longueur = info->LongueurMax > 0 ? qMin<qint32>(octets[0], info->LongueurMax) : octets[0];
        return AnsiVersTexte(QByteArrayView(reinterpret_cast<const char*>(octets + 1), longueur));
    }
    case tkUString: return *static_cast<const QString*>(p);
    case tkSet: {
        QStringList elements;
        const auto* octets = static_cast<const quint8*>(p);
        // The set bitmap starts at byte EnsembleMin / 8; element v is bit v % 8 of byte v / 8
        // minus that start, so with minimum 3, element 9 is bit 1 of byte 1.
        const qint64 premierOctet = info->EnsembleMin() / 8;
        for (qint64 v = info->EnsembleMin(); v <= info->EnsembleMax(); ++v)
            if (octets[v / 8 - premierOctet] & (1u << (v % 8)))
                elements << (info->TypeElement->Kind == tkEnumeration ? info->TypeElement->NomValeur(v)
                                                                       : QString::number(v));
        // Members are joined without spaces: "[A,C]".
        return u'[' + elements.join(u',') + u']';
    }
    case tkClass: {
        const TObject* objet = info->LireObjet ? info->LireObjet(p) : nullptr;
        return objet ? TexteReference(objet->ClassName(), objet) : QStringLiteral("(empty)");
    }
    case tkClassRef: {
        const TClass classe = orvo::typeinfo::Charger<TClass>(p);
        return classe ? classe->NomClasse() : QStringLiteral("(empty)");
    }
    case tkInterface: {
        const IInterface* interface = info->LireInterface ? info->LireInterface(p) : nullptr;
        return interface ? TexteReference(info->Nom, interface) : QStringLiteral("(empty)");
    }
    case tkPointer: {
        const void* adresse = orvo::typeinfo::Charger<const void*>(p);
        return adresse ? TexteReference(info->Nom, adresse) : QStringLiteral("(empty)");
    }
    // Aggregates get only a placeholder here; inner fields are described and rendered as fields of
    // their own.
    case tkRecord: return QStringLiteral("(record)");
    case tkArray: return QStringLiteral("(array)");
    case tkDynArray: return QStringLiteral("(dynamic array)");
    default: return QStringLiteral("(unknown)");
    }
}

// mfStd drops a field whose enclosing field already renders as text, and a record without its own
// text representation, since its inner fields are shown instead. Enumeration-indexed arrays are
// not records and stay in.
bool PasseFiltre(const TInfoChamp& champ, TypeModeFiltreChamps filtre) {
    if (filtre == mfRaw) return true;
    return !champ.Parent_Has_Repr() && !(champ.FTypeKind == tkRecord && !champ.FStringRepr);
}

// Declared ahead because DecrireRecord and DecrireType call each other.
void DecrireType(TInfosChamps& infos, TInfoChamp* champ);

// Offsets accumulate from the outermost record: a field Adresse at 8 with an inner Rue at 4
// becomes "Adresse.Rue" at 12. Each field is added before its inner fields, so parents come first
// in the list.
void DecrireRecord(TInfosChamps& infos, PTypeInfo record, TInfoChamp* parent, qint32 base, const QString& prefixe) {
    for (const TChampRecord& c : record->Champs) {
        TInfoChamp* champ = infos.Ajouter(std::make_unique<TInfoChamp>(
            parent, prefixe + c.Nom, base + c.Offset, c.Type ? c.Type->Taille : -1, c.Type, c.Attributs));
        DecrireType(infos, champ);
    }
}

// Fields of any other kind, and types without information, add nothing below the field.
void DecrireType(TInfosChamps& infos, TInfoChamp* champ) {
    const PTypeInfo type = champ->FTypeInfo;
    if (!type) return;
    if (type->Kind == tkRecord) {
        DecrireRecord(infos, type, champ, champ->FOffset, champ->FNomChamp + u'.');
    } else if (type->Kind == tkArray && type->TypeIndex && type->TypeIndex->Kind == tkEnumeration) {
        // The value names are kept for the "[*]" expansion in GetChamps.
        champ->FValeursEnum = type->TypeIndex->NomsValeurs;
        const PTypeInfo element = type->TypeElement;
        for (qsizetype j = 0; j < champ->FValeursEnum.size(); ++j) {
            const QString nom = champ->FNomChamp + u'[' + champ->FValeursEnum[j] + u']';
            TInfoChamp* item = infos.Ajouter(std::make_unique<TInfoChamp>(
                champ, nom, champ->FOffset + qint32(j) * type->TailleElement, element ? element->Taille : -1, element));
            DecrireType(infos, item);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------

TInfoChamp::TInfoChamp(TInfoChamp* AParent, const QString& ANomChamp, qint32 AOffset, qint32 ASize,
                       PTypeInfo ATypeInfo, const TAttributsType& AAttributs)
    : FNomChamp(ANomChamp),
      FParent(AParent),
      FOffset(AOffset),
      FSize(ASize),
      FTypeInfo(ATypeInfo),
      FTypeKind(ATypeInfo ? ATypeInfo->Kind : tkUnknown),
      FComparateur(AAttributs.Comparateur ? AAttributs.Comparateur
                                          : TInfosGlobalesComparateurs::GetInfo(ATypeInfo, ASize)),
      FSerialiseur(AAttributs.Serialiseur ? AAttributs.Serialiseur
                                          : TInfosGlobalesSerialiseurs::GetInfo(ATypeInfo, ASize)),
      FStringRepr(AAttributs.StringRepr ? AAttributs.StringRepr : TInfosGlobalesStringRepr::GetInfo(ATypeInfo, ASize)) {}

QString TInfoChamp::ToString() const {
    return FNomChamp + QStringLiteral(" @") + QString::number(FOffset) + QStringLiteral(" : ") + NomGenreType(FTypeKind);
}

// AArticle must point at the outermost record, because FOffset counts from there.
QString TInfoChamp::StrContenuChamp(const void* AArticle) const {
    try {
        const void* valeur = static_cast<const char*>(AArticle) + FOffset;
        if (FStringRepr) return FStringRepr->ToStringRepr(valeur);
        return TexteValeur(valeur, FTypeInfo);
    } catch (...) {
        return QStringLiteral("<Invalide, exception dans TInfoChamp.StrContenuChamp>");
    }
}

// Walks every ancestor, not only the direct parent.
bool TInfoChamp::Parent_Has_Repr() const {
    for (const TInfoChamp* p = FParent; p; p = p->FParent)
        if (p->FStringRepr) return true;
    return false;
}

// ---------------------------------------------------------------------------

TInfoChamp* TInfosChamps::Ajouter(std::unique_ptr<TInfoChamp> AChamp) {
    // The raw pointer is taken before ownership moves into FProprietaire.
    TInfoChamp* champ = AChamp.get();
    FProprietaire.push_back(std::move(AChamp));
    FChamps.append(champ);
    // A later field with the same lower-cased name replaces the earlier one in the index; the
    // earlier one stays in FChamps.
    FChampsParNom.insert(champ->FNomChamp.toLower(), champ);
    return champ;
}

// QHash::value gives nullptr for an unknown name.
TInfoChamp* TInfosChamps::GetInfoChamp(const QString& ANom) const { return FChampsParNom.value(ANom.toLower()); }

QList<TInfoChamp*> TInfosChamps::GetChamps(const QString& ANom) const {
    static const QString joker = QStringLiteral("[*]");
    const qsizetype position = ANom.indexOf(joker);
    // Without a joker the result is a one-element list, which may hold nullptr.
    if (position < 0) return {GetInfoChamp(ANom)};
    // Only the first "[*]" is expanded, and the text before it must name the array: "Tab[*].X"
    // gives "Tab[A].X", "Tab[B].X" and so on.
    const TInfoChamp* tableau = GetInfoChamp(ANom.left(position));
    QList<TInfoChamp*> resultat;
    // An unknown array gives an empty list; an array not indexed by an enumeration has no value
    // names and also gives none.
    if (!tableau) return resultat;
    for (const QString& valeur : tableau->FValeursEnum) {
        QString nom = ANom;
        nom.replace(position, joker.size(), u'[' + valeur + u']');
        resultat.append(GetInfoChamp(nom));
    }
    return resultat;
}

QList<TInfoChamp*> TInfosChamps::GetListeChamps() const { return FChamps; }

// A field with described inner fields (a record, an enumeration-indexed
// array) differs when one of them does: its padding bytes carry nothing.
QList<TInfoChamp*> TInfosChamps::CompareContenus(const void* AArticle1, const void* AArticle2) const {
    // Fields that have inner fields are compared only through those inner fields, so their padding
    // bytes are never read.
    QSet<const TInfoChamp*> parents, differents;
    for (const TInfoChamp* champ : FChamps)
        if (champ->FParent) parents.insert(champ->FParent);
    // Leaves with no type information (size -1) are skipped.
    for (const TInfoChamp* champ : FChamps)
        if (!parents.contains(champ) && champ->FSize > 0 &&
            std::memcmp(static_cast<const char*>(AArticle1) + champ->FOffset,
                        static_cast<const char*>(AArticle2) + champ->FOffset, size_t(champ->FSize)) != 0)
            for (const TInfoChamp* c = champ; c; c = c->FParent) differents.insert(c);
    QList<TInfoChamp*> resultat;
    // Each differing field appears once, in list order.
    for (TInfoChamp* champ : FChamps)
        if (differents.contains(champ)) resultat.append(champ);
    return resultat;
}

// Every field is rendered, unfiltered, as "Nom:valeur" or as the bare value.
QStringList TInfosChamps::StrContenu(const void* AArticle, bool AAvecNomChamp) const {
    QStringList textes;
    for (const TInfoChamp* champ : FChamps) {
        const QString valeur = champ->StrContenuChamp(AArticle);
        textes.append(AAvecNomChamp ? champ->FNomChamp + u':' + valeur : valeur);
    }
    return textes;
}

QString TInfosChamps::ToString() const {
    QString texte;
    for (const TInfoChamp* champ : FChamps) texte += champ->ToString() + QStringLiteral("; ");
    return texte;
}

// The three Ajouter methods share one filter, so names, values and "<>" placeholders for an absent
// record line up entry by entry.
void TInfosChamps::AjouterNomsChamps(TDebugStream& AStream, TypeModeFiltreChamps AFiltre) const {
    for (const TInfoChamp* champ : FChamps)
        if (PasseFiltre(*champ, AFiltre)) AStream.AjouterChaine(champ->ToString());
}

void TInfosChamps::AjouterStrContenu(const void* AArticle, TDebugStream& AStream, TypeModeFiltreChamps AFiltre) const {
    for (const TInfoChamp* champ : FChamps)
        if (PasseFiltre(*champ, AFiltre)) AStream.AjouterChaine(champ->StrContenuChamp(AArticle));
}

void TInfosChamps::AjouterContenuInexistant(TDebugStream& AStream, TypeModeFiltreChamps AFiltre) const {
    for (const TInfoChamp* champ : FChamps)
        if (PasseFiltre(*champ, AFiltre)) AStream.AjouterChaine(QStringLiteral("<>"));
}

// A null or non-record type yields an empty list rather than an error.
std::unique_ptr<TInfosChamps> CreerInfosChamps(PTypeInfo ATypeInfo) {
    auto infos = std::make_unique<TInfosChamps>();
    if (ATypeInfo && ATypeInfo->Kind == tkRecord) DecrireRecord(*infos, ATypeInfo, nullptr, 0, QString());
    return infos;
}

// ---------------------------------------------------------------------------

Possede<TComparateurChamps> TComparateurChamps::CreerDepuisChamps(const QStringList& ANoms,
                                                                 const TInfosChamps& AChamps) {
    Possede<TComparateurChamps> comparateur(new TComparateurChamps);
    // Taken by value so the leading "!" can be stripped from the copy.
    for (QString nom : ANoms) {
        TypeComparateur entree;
        if (nom.startsWith(u'!')) {
            entree.FInverse = true;
            nom.remove(0, 1);
        }
        // Lookup ignores case, as GetInfoChamp does.
        entree.FField = AChamps.GetInfoChamp(nom);
        if (!entree.FField)
            throw EExceptionErreurCreationIndex(Format(InfosChamps_RS_ChampInexistant_S.Texte(), {nom}));
        if (!entree.FField->FComparateur)
            throw EExceptionErreurCreationIndex(Format(InfosChamps_RS_PasDeComparateur_S.Texte(), {nom}));
        // The offset and comparer are copied so comparisons need not go through the field.
        entree.FOffset = entree.FField->FOffset;
        entree.FComparateur = entree.FField->FComparateur;
        comparateur->FComparateurs.append(entree);
    }
    comparateur->FNbChamps = qint32(comparateur->FComparateurs.size());
    return comparateur;
}

Possede<TComparateurChamps> TComparateurChamps::CreerDepuisInfosChamps(const QList<TInfoChamp*>& AChamps) {
    Possede<TComparateurChamps> comparateur(new TComparateurChamps);
    for (TInfoChamp* champ : AChamps) {
        // A null entry is reported with an empty name.
        if (!champ) throw EExceptionErreurCreationIndex(Format(InfosChamps_RS_ChampInexistant_S.Texte(), {QString()}));
        if (!champ->FComparateur)
            throw EExceptionErreurCreationIndex(
                Format(InfosChamps_RS_PasDeComparateur_S.Texte(), {champ->FNomChamp}));
        comparateur->FComparateurs.append({champ, champ->FOffset, champ->FComparateur, false});
    }
    comparateur->FNbChamps = qint32(comparateur->FComparateurs.size());
    return comparateur;
}

qint32 TComparateurChamps::ComparerArticles(const void* AArticle1, const void* AArticle2, qint32 ALevel) const {
    // The level limits the comparison to a prefix of the key: ALevel 2 on a three-field key
    // compares only the first two fields.
    const qint32 nombre = ALevel <= 0 ? FNbChamps : qMin(ALevel, FNbChamps);
    for (qint32 i = 0; i < nombre; ++i) {
        const TypeComparateur& c = FComparateurs[i];
        qint32 r = c.FComparateur(static_cast<const char*>(AArticle1) + c.FOffset,
                                  static_cast<const char*>(AArticle2) + c.FOffset);
        // The comparer's value is negated for descending fields and returned as is, not reduced to
        // -1 or 1.
        if (c.FInverse) r = -r;
        if (r != 0) return r;
    }
    return 0;
}

// Every entry is checked, and the direction flag plays no part in what counts as different.
QList<TInfoChamp*> TComparateurChamps::CompareContenus(const void* AArticle1, const void* AArticle2) const {
    QList<TInfoChamp*> differents;
    for (const TypeComparateur& c : FComparateurs)
        if (c.FComparateur(static_cast<const char*>(AArticle1) + c.FOffset,
                           static_cast<const char*>(AArticle2) + c.FOffset) != 0)
            differents.append(c.FField);
    return differents;
}

// Every entry has a comparer (the constructors refuse the others), so the
// byte comparison of entries without one has nothing left to do.
QList<TInfoChamp*> TComparateurChamps::CompareContenusGaranti(const void* AArticle1, const void* AArticle2) const {
    return CompareContenus(AArticle1, AArticle2);
}

QList<TInfoChamp*> TComparateurChamps::GetChamps() const {
    QList<TInfoChamp*> champs;
    // Fields come in key order, one per entry.
    for (const TypeComparateur& c : FComparateurs) champs.append(c.FField);
    return champs;
}

QString TComparateurChamps::ToString() const {
    QStringList noms;
    for (const TypeComparateur& c : FComparateurs)
        noms.append((c.FInverse ? QStringLiteral("!") : QString()) +
                    (c.FField ? c.FField->FNomChamp : QStringLiteral("(nil)")));
    return u'[' + noms.join(QStringLiteral(", ")) + u']';
}

// ---------------------------------------------------------------------------

void TDebugStream::AjouterChaine(const QString& ATexte) {
    // The count is written little-endian on any platform: "é" is 2 UTF-8 bytes, so it gives 02 00
    // 00 00 C3 A9. An empty text writes only a zero count.
    const QByteArray octets = ATexte.toUtf8();
    const qint32 taille = qToLittleEndian(qint32(octets.size()));
    WriteBuffer(&taille, sizeof(taille));
    if (!octets.isEmpty()) WriteBuffer(octets.constData(), octets.size());
}

QStringList TDebugStream::Decoder(const void* AOctets, qint64 ALongueur) {
    QStringList textes;
    const auto* octets = static_cast<const char*>(AOctets);
    qint64 position = 0;
    // A tail shorter than a count is ignored.
    while (ALongueur - position >= 4) {
        const qint32 taille = qFromLittleEndian<qint32>(octets + position);
        position += 4;
        // Decoding stops at a bad count and keeps the entries read before it.
        if (taille < 0 || taille > ALongueur - position) break;
        textes.append(QString::fromUtf8(octets + position, taille));
        position += taille;
    }
    return textes;
}

// The public name for the dumps' date-time text.
QString DateHeureEnChaine(double ADate) { return TexteDateHeure(ADate); }
