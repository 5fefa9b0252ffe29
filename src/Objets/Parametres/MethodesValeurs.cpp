/*
 * Gives each value type of the parameters the same five operations: its meta-information under a
 * fixed GUID and name, comparison under a mode, a trace, and writing and reading through an
 * IFormatter. Writing returns the formatter's result as is. Reading replaces the caller's value
 * only when the formatter reports success: a count of zero or more for scalars, or LectureReussie
 * for objects and interfaces. A failed read therefore leaves the old value in place. NaN is the
 * null value of reals, singles, dates and durations, the empty text that of strings, and nil that
 * of references.
 */
#include "Objets/Parametres/MethodesValeurs.h"

#include "Objets/Parametres/Comparable.h"
#include "Objets/Types/InfosChamps.h"
#include "Objets/Types/RegistresTypes.h"

#include "Plateforme/Rtl/Format.h"

#include <cmath>

namespace {

// Reads with `lire` into a local and stores it only when the read succeeded.
template <class T, class Lire>
qint32 LireSiReussi(T& valeur, Lire lire) {
    // The read goes to a local, so whatever lire writes before failing never reaches the caller's
    // value.
    T lu{};
    const qint32 n = lire(lu);
    // Zero counts as success: with n = 0 or 8 the value is copied, and with n = -1 it stays as it
    // was.
    if (n >= 0) valeur = lu;
    return n;
}

// The one text form of SINGLE and REAL traces, through the %g format.
QString TexteReel(double valeur) { return Format(QStringLiteral("%g"), {valeur}); }

// "$" and the address, then inside the paragraph "NIL", the value's own
// trace, or the text saying that it has none.
QString TracerReference(TCustomTraceur* traceur, const QString& mot, const void* adresse, ITracable* tracable,
                        bool complet, const QString& nonTracable) {
    // The address is part of the header even when null. Inside, a null address gives NIL before
    // tracable is looked at, and a non-null one without a trace gives the caller's text.
    return TracerDonnee(traceur, mot, Format(QStringLiteral("$%p"), {adresse}), [&] {
        if (!adresse) return TracerChaine(traceur, QStringLiteral("NIL"));
        if (tracable) return tracable->Tracer(complet, traceur);
        return TracerChaine(traceur, nonTracable);
    });
}

}  // namespace

// ---- TMethodesBooleen

Ref<IMetaInfo> TMethodesBooleen::DeclarerMetaInfo() {
    // Each DeclarerMetaInfo asks TSingletonMetaInfo for the type's meta-information by a GUID
    // written here and the name its traces also use, BOOLEAN for this one.
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{D5381AE6-CC50-4DE4-A078-91796D74706F}"),
                                           QStringLiteral("BOOLEAN"));
}
// The last TObject* is unnamed and unused in every comparison of this file.
TypeResultatComparaison TMethodesBooleen::Comparer(const bool& AValeur1, const bool& AValeur2, qint32 AMode, TObject*) {
    return ComparerSelonMode(AValeur1, AValeur2, AMode);
}
QString TMethodesBooleen::Tracer(const bool& AValeur, bool, TCustomTraceur* ATraceur) {
    // The flag for a full trace is ignored by every scalar; only the two reference traces pass it
    // on.
    return TracerDonnee(ATraceur, QStringLiteral("BOOLEAN"),
                        AValeur ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}
qint32 TMethodesBooleen::Serialiser(const bool& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteBoolean(AValeur);
}
qint32 TMethodesBooleen::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, bool& AValeur) {
    // Reads with ReadBoolean what Serialiser writes with WriteBoolean; each scalar pairs its Write
    // and Read of the same kind this way.
    return LireSiReussi(AValeur, [&](bool& v) { return AFormateur->ReadBoolean(v); });
}

// ---- TMethodesCardinal

Ref<IMetaInfo> TMethodesCardinal::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(
        TGUID::Depuis("{D4B4E294-DF27-413D-9616-D75D69765B60}"), QStringLiteral("CARDINAL"),
        {QStringLiteral("LONGWORD"), QStringLiteral("LONGCARD"), QStringLiteral("UINT32")});
}
TypeResultatComparaison TMethodesCardinal::Comparer(const quint32& AValeur1, const quint32& AValeur2, qint32 AMode,
                                                    TObject*) {
    return ComparerSelonMode(AValeur1, AValeur2, AMode);
}
QString TMethodesCardinal::Tracer(const quint32& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("CARDINAL"), QString::number(AValeur));
}
qint32 TMethodesCardinal::Serialiser(const quint32& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteCardinal(AValeur);
}
qint32 TMethodesCardinal::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, quint32& AValeur) {
    return LireSiReussi(AValeur, [&](quint32& v) { return AFormateur->ReadCardinal(v); });
}

// ---- TMethodesInteger

Ref<IMetaInfo> TMethodesInteger::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}"),
                                           QStringLiteral("INTEGER"), {QStringLiteral("LONGINT")});
}
TypeResultatComparaison TMethodesInteger::Comparer(const qint32& AValeur1, const qint32& AValeur2, qint32 AMode,
                                                   TObject*) {
    return ComparerSelonMode(AValeur1, AValeur2, AMode);
}
QString TMethodesInteger::Tracer(const qint32& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("INTEGER"), QString::number(AValeur));
}
qint32 TMethodesInteger::Serialiser(const qint32& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteInteger(AValeur);
}
qint32 TMethodesInteger::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, qint32& AValeur) {
    return LireSiReussi(AValeur, [&](qint32& v) { return AFormateur->ReadInteger(v); });
}

// ---- TMethodesInt64

Ref<IMetaInfo> TMethodesInt64::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{D15B85B0-D6DE-4430-BC7C-300B6B69116C}"),
                                           QStringLiteral("INT64"));
}
TypeResultatComparaison TMethodesInt64::Comparer(const qint64& AValeur1, const qint64& AValeur2, qint32 AMode,
                                                 TObject*) {
    return ComparerSelonMode(AValeur1, AValeur2, AMode);
}
QString TMethodesInt64::Tracer(const qint64& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("INT64"), QString::number(AValeur));
}
qint32 TMethodesInt64::Serialiser(const qint64& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteInt64(AValeur);
}
qint32 TMethodesInt64::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, qint64& AValeur) {
    return LireSiReussi(AValeur, [&](qint64& v) { return AFormateur->ReadInt64(v); });
}

// ---- TMethodesSingle

Ref<IMetaInfo> TMethodesSingle::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{0201C41D-0A02-4722-A7D9-EC276EA5E949}"),
                                           QStringLiteral("SINGLE"));
}
// Any NaN is null, whatever its bits; infinities and zero are not.
bool TMethodesSingle::EstValeurNulle(const float& AValeur) { return std::isnan(AValeur); }
TypeResultatComparaison TMethodesSingle::Comparer(const float& AValeur1, const float& AValeur2, qint32 AMode,
                                                  TObject*) {
    // The pair is compared by TBaseComparer through pointers, then ResultatSelonMode applies the
    // mode to that result.
    return ResultatSelonMode(TBaseComparer::ComparerSingle(&AValeur1, &AValeur2), AMode);
}
QString TMethodesSingle::Tracer(const float& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("SINGLE"), TexteReel(AValeur));
}
qint32 TMethodesSingle::Serialiser(const float& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    // SINGLE travels as a double, the same as REAL; widening float to double is exact, so the
    // written value keeps the float's value whole.
    return AFormateur->WriteDouble(double(AValeur));
}
qint32 TMethodesSingle::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, float& AValeur) {
    // Not through LireSiReussi: the read type, double, differs from the target, float, so the rule
    // is kept by hand and the value narrowed on success.
    double lu = 0;
    const qint32 n = AFormateur->ReadDouble(lu);
    if (n >= 0) AValeur = float(lu);
    return n;
}

// ---- TMethodesReal

Ref<IMetaInfo> TMethodesReal::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{D7216D02-09B3-4B38-9C83-F7435A77B025}"),
                                           QStringLiteral("REAL"), {QStringLiteral("DOUBLE")});
}
bool TMethodesReal::EstValeurNulle(const double& AValeur) { return std::isnan(AValeur); }
TypeResultatComparaison TMethodesReal::Comparer(const double& AValeur1, const double& AValeur2, qint32 AMode,
                                                TObject*) {
    // Same path as SINGLE, at double width.
    return ResultatSelonMode(TBaseComparer::ComparerReal(&AValeur1, &AValeur2), AMode);
}
QString TMethodesReal::Tracer(const double& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("REAL"), TexteReel(AValeur));
}
qint32 TMethodesReal::Serialiser(const double& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteDouble(AValeur);
}
qint32 TMethodesReal::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, double& AValeur) {
    return LireSiReussi(AValeur, [&](double& v) { return AFormateur->ReadDouble(v); });
}

// ---- TMethodesDateTime

Ref<IMetaInfo> TMethodesDateTime::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}"),
                                           QStringLiteral("TDateTime"));
}
// NaN in the date's double is its null value, and that double alone is what Comparer orders, as
// REAL does.
bool TMethodesDateTime::EstValeurNulle(const TDateTime& AValeur) { return std::isnan(AValeur.Valeur); }
TypeResultatComparaison TMethodesDateTime::Comparer(const TDateTime& AValeur1, const TDateTime& AValeur2, qint32 AMode,
                                                    TObject*) {
    return ResultatSelonMode(TBaseComparer::ComparerReal(&AValeur1.Valeur, &AValeur2.Valeur), AMode);
}
QString TMethodesDateTime::Tracer(const TDateTime& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("TDateTime"), DateHeureEnChaine(AValeur));
}
qint32 TMethodesDateTime::Serialiser(const TDateTime& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteDateTime(AValeur);
}
qint32 TMethodesDateTime::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, TDateTime& AValeur) {
    return LireSiReussi(AValeur, [&](TDateTime& v) { return AFormateur->ReadDateTime(v); });
}

// ---- TMethodesDuree

Ref<IMetaInfo> TMethodesDuree::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{A826BDB1-A2DC-4F9F-8691-1B72E32AE392}"),
                                           QStringLiteral("TypeDuree"));
}
bool TMethodesDuree::EstValeurNulle(const TypeDuree& AValeur) { return AValeur.EstNan(); }
TypeResultatComparaison TMethodesDuree::Comparer(const TypeDuree& AValeur1, const TypeDuree& AValeur2, qint32,
                                                 TObject*) {
    return ResultatSelonMode(AValeur1.Comparer(AValeur2), 0);
}
QString TMethodesDuree::Tracer(const TypeDuree& AValeur, bool, TCustomTraceur* ATraceur) {
    // Traced with a fresh TFormateurDureePourDebogage on each call.
    return TracerDonnee(ATraceur, QStringLiteral("TypeDuree"), TFormateurDureePourDebogage().DureeEnChaine(AValeur));
}
qint32 TMethodesDuree::Serialiser(const TypeDuree& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    // Only FValeur travels, as a double, so a duration looks like a REAL on the wire.
    return AFormateur->WriteDouble(AValeur.FValeur);
}
qint32 TMethodesDuree::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, TypeDuree& AValeur) {
    // The read lands in FValeur alone, and only on success.
    return LireSiReussi(AValeur.FValeur, [&](double& v) { return AFormateur->ReadDouble(v); });
}

// ---- TMethodesString

Ref<IMetaInfo> TMethodesString::DeclarerMetaInfo() {
    return TSingletonMetaInfo::GetMetaInfo(TGUID::Depuis("{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}"),
                                           QStringLiteral("STRING"));
}
// Both a null and an empty QString count as null.
bool TMethodesString::EstValeurNulle(const QString& AValeur) { return AValeur.isEmpty(); }
TypeResultatComparaison TMethodesString::Comparer(const QString& AValeur1, const QString& AValeur2, qint32 AMode,
                                                  TObject*) {
    return ResultatSelonMode(TBaseComparer::ComparerTexte(&AValeur1, &AValeur2), AMode);
}
QString TMethodesString::Tracer(const QString& AValeur, bool, TCustomTraceur* ATraceur) {
    return TracerDonnee(ATraceur, QStringLiteral("STRING"), AValeur);
}
qint32 TMethodesString::Serialiser(const QString& AValeur, IFormatter* AFormateur, TCustomFormatSerialisation&) {
    return AFormateur->WriteString(AValeur);
}
qint32 TMethodesString::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation&, QString& AValeur) {
    return LireSiReussi(AValeur, [&](QString& v) { return AFormateur->ReadString(v); });
}

// ---- TMethodesInterface

Ref<IMetaInfo> TMethodesInterface::DeclarerMetaInfo() {
    // The meta-information is keyed by IInterface's own IID.
    return TSingletonMetaInfo::GetMetaInfo(IInterface::IID, QStringLiteral("IINTERFACE"));
}
bool TMethodesInterface::EstValeurNulle(const Ref<IInterface>& AValeur) { return !AValeur; }
TypeResultatComparaison TMethodesInterface::Comparer(const Ref<IInterface>& AValeur1, const Ref<IInterface>& AValeur2,
                                                     qint32 AMode, TObject*) {
    // Interfaces order by address, unsigned, and are equal only when they are the same pointer;
    // nothing is asked of the objects.
    return ComparerSelonMode(quintptr(AValeur1.get()), quintptr(AValeur2.get()), AMode);
}
QString TMethodesInterface::Tracer(const Ref<IInterface>& AValeur, bool AComplet, TCustomTraceur* ATraceur) {
    // Nil when the value does not offer ITracable; TracerReference then writes the "Interface non
    // traçable" text instead of a trace.
    const Ref<ITracable> tracable = Supports<ITracable>(AValeur);
    return TracerReference(ATraceur, QStringLiteral("IINTERFACE"), AValeur.get(), tracable.get(), AComplet,
                           QStringLiteral("Interface non traçable"));
}
qint32 TMethodesInterface::Serialiser(const Ref<IInterface>& AValeur, IFormatter* AFormateur,
                                      TCustomFormatSerialisation& AFormat) {
    return AFormateur->WriteInterface(AValeur.get(), AFormat);
}
qint32 TMethodesInterface::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation& AFormat,
                                        Ref<IInterface>& AValeur) {
    // ReadInterface returns the value itself, so success is asked of the formatter after the call;
    // on failure AValeur is untouched and -1 returned.
    Ref<IInterface> lu = AFormateur->ReadInterface(AFormat);
    if (!LectureReussie(AFormateur)) return -1;
    if (auto* interfacable = dynamic_cast<TObjetInterfacable*>(lu.get())) {
        if (!interfacable->LibererAZero()) interfacable->Free();
    } else if (lu) {
        // Any read value that is not a TObjetInterfacable is refused. The TObject behind it is
        // taken before the reference is emptied, then freed, then the cast error is raised, so
        // nothing of it reaches AValeur.
        TObject* objet = dynamic_cast<TObject*>(lu.get());
        lu.Vider();
        Liberer(objet);
        throw EInvalidCast(MessagesRtl::InterfaceNonSupportee());
    }
    // Reached for nil as well, so a nil read stores nil. Returns 0, not a count, unlike the
    // scalars.
    AValeur = std::move(lu);
    return 0;
}

// ---- TMethodesObject

Ref<IMetaInfo> TMethodesObject::DeclarerMetaInfo() {
    // The meta-information of TObject's class itself, not of a value type.
    return TSingletonMetaInfo::GetMetaInfoClasse(TObject::ClasseStatique());
}
void TMethodesObject::Vider(TObject*& AValeur, bool ALiberer) {
    // The slot is emptied in every case; with ALiberer false the object is only forgotten, not
    // freed.
    TObject* objet = std::exchange(AValeur, nullptr);
    if (ALiberer) Liberer(objet);
}
bool TMethodesObject::EstValeurNulle(TObject* const& AValeur) { return !AValeur; }
TypeResultatComparaison TMethodesObject::Comparer(TObject* const& AValeur1, TObject* const& AValeur2, qint32 AMode,
                                                  TObject*) {
    // Defers to TCustomComparable, so object parameters and other object values order alike.
    return TCustomComparable::ComparerObjets(AValeur1, AValeur2, AMode);
}
QString TMethodesObject::Tracer(TObject* const& AValeur, bool AComplet, TCustomTraceur* ATraceur) {
    // dynamic_cast gives nil for an object that is not ITracable, which is then traced as "Objet
    // non traçable"; a nil object traces as NIL.
    return TracerReference(ATraceur, QStringLiteral("TOBJECT"), AValeur, dynamic_cast<ITracable*>(AValeur), AComplet,
                           QStringLiteral("Objet non traçable"));
}
qint32 TMethodesObject::Serialiser(TObject* const& AValeur, IFormatter* AFormateur,
                                   TCustomFormatSerialisation& AFormat) {
    return AFormateur->WriteObject(AValeur, AFormat);
}
qint32 TMethodesObject::Deserialiser(IFormatter* AFormateur, TCustomFormatSerialisation& AFormat, TObject*& AValeur) {
    // As for interfaces, success is asked of the formatter after ReadObject; on failure -1 is
    // returned with AValeur untouched.
    Possede<TObject> lu = AFormateur->ReadObject(AFormat);
    if (!LectureReussie(AFormateur)) return -1;
    // The parameter's slot takes the object over (its owner frees it).
    AValeur = lu.release();
    // 0, not a count, as for interfaces.
    return 0;
}
