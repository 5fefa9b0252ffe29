#include "Plateforme/TypeInfo/TypeInfo.h"

#include <cstring>

QString NomGenreType(TTypeKind genre) {
    static const char* const noms[] = {
        "tkUnknown", "tkInteger", "tkChar",      "tkEnumeration", "tkFloat",    "tkString",
        "tkSet",     "tkClass",   "tkMethod",    "tkWChar",       "tkLString",  "tkWString",
        "tkVariant", "tkArray",   "tkRecord",    "tkInterface",   "tkInt64",    "tkDynArray",
        "tkUString", "tkClassRef", "tkPointer",  "tkProcedure",
    };
    const auto n = std::size(noms);
    return QString::fromLatin1(std::size_t(genre) < n ? noms[genre] : noms[0]);
}

qint32 TailleOrdinal(TOrdType ord) {
    switch (ord) {
    case otSByte:
    case otUByte: return 1;
    case otSWord:
    case otUWord: return 2;
    case otSLong:
    case otULong: return 4;
    }
    return 4;
}

bool OrdinalSigne(TOrdType ord) { return ord == otSByte || ord == otSWord || ord == otSLong; }

QString TTypeInfo::NomValeur(qint64 valeur) const {
    const qint64 i = valeur - MinValue;
    return i >= 0 && i < NomsValeurs.size() ? NomsValeurs[qsizetype(i)] : QString();
}

const TChampRecord* TTypeInfo::Champ(const QString& nom) const {
    for (const TChampRecord& champ : Champs)
        if (champ.Nom == nom) return &champ;
    return nullptr;
}

QList<TInfoPropriete> TTypeInfo::ToutesProprietes() const {
    QList<TInfoPropriete> resultat = TypeParent ? TypeParent->ToutesProprietes() : QList<TInfoPropriete>();
    resultat += Proprietes;
    return resultat;
}

namespace orvo::typeinfo {

void AppliquerAttribut(TTypeInfo& info, const TAttributsType& attribut) {
    if (!info.Attributs.Comparateur) info.Attributs.Comparateur = attribut.Comparateur;
    if (!info.Attributs.Serialiseur) info.Attributs.Serialiseur = attribut.Serialiseur;
    if (!info.Attributs.StringRepr) info.Attributs.StringRepr = attribut.StringRepr;
}

QStringList DecouperNoms(const char* liste) {
    QStringList noms;
    for (const QString& nom : QString::fromLatin1(liste).split(u',')) noms.append(nom.trimmed());
    return noms;
}

QString NomTableau(PTypeInfo index, qint32 nombre, PTypeInfo element) {
    const QString bornes = index ? index->Nom : QStringLiteral("0..%1").arg(nombre - 1);
    return QStringLiteral("array[%1] of %2").arg(bornes, element ? element->Nom : QStringLiteral("?"));
}

// GCC: "... NomDeType() [with T = IResultat; ...]", Clang: "... [T = IResultat]".
QString NomDepuisSignature(const char* signature) {
    const char* debut = std::strstr(signature, "T = ");
    if (!debut) return QString();
    debut += 4;
    const char* fin = debut;
    while (*fin && *fin != ';' && *fin != ']') ++fin;
    return QString::fromLatin1(debut, fin - debut);
}

}  // namespace orvo::typeinfo

using namespace orvo::typeinfo;

#define ORVO_DESCRIPTEUR(Type, ...)                  \
    PTypeInfo DescripteurTypeOrvo(TTag<Type>) {      \
        static const TTypeInfo info = (__VA_ARGS__); \
        return &info;                                \
    }

ORVO_DESCRIPTEUR(qint8, Entier<qint8>(QStringLiteral("ShortInt")))
ORVO_DESCRIPTEUR(quint8, Entier<quint8>(QStringLiteral("Byte")))
ORVO_DESCRIPTEUR(qint16, Entier<qint16>(QStringLiteral("SmallInt")))
ORVO_DESCRIPTEUR(quint16, Entier<quint16>(QStringLiteral("Word")))
ORVO_DESCRIPTEUR(qint32, Entier<qint32>(QStringLiteral("Integer")))
ORVO_DESCRIPTEUR(quint32, Entier<quint32>(QStringLiteral("Cardinal")))
ORVO_DESCRIPTEUR(char, Ordinal<char, quint8>(tkChar, QStringLiteral("AnsiChar"), 0, 255))
ORVO_DESCRIPTEUR(QChar, Ordinal<QChar, quint16>(tkWChar, QStringLiteral("Char"), 0, 65535))
ORVO_DESCRIPTEUR(float, Flottant<float>(QStringLiteral("Single"), ftSingle))
ORVO_DESCRIPTEUR(double, Flottant<double>(QStringLiteral("Double"), ftDouble))
ORVO_DESCRIPTEUR(long double, Flottant<long double>(QStringLiteral("Extended"), ftExtended))
ORVO_DESCRIPTEUR(TDateTime, Flottant<TDateTime>(QStringLiteral("TDateTime"), ftDouble))
ORVO_DESCRIPTEUR(QString, De<QString>(tkUString, QStringLiteral("string")))

PTypeInfo DescripteurTypeOrvo(TTag<qint64>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<qint64>(tkInt64, QStringLiteral("Int64"));
        i.MinValue = std::numeric_limits<qint64>::min();
        i.MaxValue = std::numeric_limits<qint64>::max();
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<quint64>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<quint64>(tkInt64, QStringLiteral("UInt64"));
        i.MinValue = 0;
        i.MaxValue = -1;  // unsigned: Min > Max
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<bool>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = Ordinal<bool, quint8>(tkEnumeration, QStringLiteral("Boolean"), 0, 1);
        i.NomsValeurs = QStringList{QStringLiteral("False"), QStringLiteral("True")};
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<TGUID>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<TGUID>(tkRecord, QStringLiteral("TGUID"));
        i.Champs = {
            Champ<decltype(TGUID::D1)>("D1", offsetof(TGUID, D1)),
            Champ<decltype(TGUID::D2)>("D2", offsetof(TGUID, D2)),
            Champ<decltype(TGUID::D3)>("D3", offsetof(TGUID, D3)),
            Champ<decltype(TGUID::D4)>("D4", offsetof(TGUID, D4)),
        };
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<TClass>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<TClass>(tkClassRef, QStringLiteral("TClass"));
        i.Classe = TObject::ClasseStatique();
        return i;
    }();
    return &info;
}

PTypeInfo DescripteurTypeOrvo(TTag<TObject*>) {
    static const TTypeInfo info = [] {
        TTypeInfo i = De<TObject*>(tkClass, QStringLiteral("TObject"));
        i.Classe = TObject::ClasseStatique();
        i.LireObjet = [](const void* v) { return *static_cast<TObject* const*>(v); };
        i.EcrireObjet = [](void* v, TObject* objet) {
            *static_cast<TObject**>(v) = objet;
            return true;
        };
        return i;
    }();
    return &info;
}
