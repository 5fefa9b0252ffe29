/*
 * Implements the settings, storage growth, wire form and trace that arrays share whatever their
 * element type, leaving element work to the virtual hooks of TArray_. Serialiser writes the
 * settings and then hands the elements to EcrireElements. Deserialiser reads every setting into
 * locals, lets RemplacerElements swap in the elements, and only then stores the settings, so a
 * read that stops early leaves the array as it was. The comparison parameter is either borrowed
 * through FParamComparaison or held through FParamComparaisonLu, and SetParamComparaison keeps the
 * two in step. Tracing builds nested paragraphs through the tracer and yields nothing when the
 * array is not Tracable.
 */
#include "Objets/Tableaux/CustomArray.h"

#include "Objets/Parametres/MethodesValeurs.h"
#include "Objets/Serialisation/CustomFormatter.h"

#include <limits>

// A negative initial length becomes 0. The increment is kept as given, even when it is 0 or
// negative, because AssurerPlace grows by at least one slot.
TCustomArray::TCustomArray(qint32 tailleInitiale, qint32 incrementTaille)
    : TObjetSerialisable(false), FTaille(qMax(0, tailleInitiale)), FIncrementTaille(incrementTaille) {}

void TCustomArray::SetParamComparaison(TObject* param) {
    // The held parameter is freed only when a different pointer is set, so setting the read
    // parameter again does not leave FParamComparaison dangling.
    if (param != FParamComparaisonLu.get()) FParamComparaisonLu.reset();
    FParamComparaison = param;
}

void TCustomArray::SetTaille(qint32 taille) {
    // A length at or below the count is ignored: with 5 elements, SetTaille(3) leaves FTaille
    // unchanged.
    if (taille > GetNombreElements()) FTaille = taille;
}

void TCustomArray::AssurerPlace(qint32 nombre) {
    if (nombre <= FTaille) return;
    // An increment read from a stream may be 0 or negative: one slot at least.
    const qint64 taille = qint64(FTaille) + qMax(1, FIncrementTaille);
    // The sum is done in 64 bits so that a large FTaille cannot wrap, and qBound keeps the result
    // between nombre and the qint32 maximum. With FTaille 10 and increment 5, nombre 11 gives 15,
    // while nombre 40 gives 40.
    FTaille = qint32(qBound(qint64(nombre), taille, qint64(std::numeric_limits<qint32>::max())));
}

// Copies every setting except the storage length and Tracable. The parameter goes through
// SetParamComparaison, so the copy borrows the source's parameter and frees any parameter it had
// read itself.
void TCustomArray::CopierReglages(const TCustomArray& source) {
    FIncrementTaille = source.FIncrementTaille;
    FLibererElements = source.FLibererElements;
    FTrie = source.FTrie;
    FModeComparaison = source.FModeComparaison;
    SetParamComparaison(source.FParamComparaison);
    FToujoursTrie = source.FToujoursTrie;
    FDoublonsAutorises = source.FDoublonsAutorises;
}

// CreerVide yields an array of the same class, so Assign's class check passes.
Possede<TCustomArray> TCustomArray::Clone() {
    Possede<TCustomArray> copie(CreerVide());
    copie->Assign(*this);
    return copie;
}

// ---- wire form

void TCustomArray::Serialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    // Writing stops at the first field the formatter refuses with a negative result, and the
    // elements are then not written. The field order must match Deserialiser.
    if (formatter->WriteInteger(FTaille) < 0 || formatter->WriteInteger(FIncrementTaille) < 0 ||
        formatter->WriteBoolean(FLibererElements) < 0 || formatter->WriteBoolean(FTrie) < 0 ||
        formatter->WriteInteger(FModeComparaison) < 0 || formatter->WriteObject(FParamComparaison, format) < 0 ||
        formatter->WriteBoolean(FToujoursTrie) < 0 || formatter->WriteBoolean(FDoublonsAutorises) < 0 ||
        formatter->WriteBoolean(FTracable) < 0 || formatter->WriteInteger(GetNombreElements()) < 0)
        return;
    EcrireElements(formatter, format);
}

void TCustomArray::Deserialiser(IFormatter* formatter, TCustomFormatSerialisation& format) {
    qint32 taille = 0;
    qint32 increment = 0;
    bool libererElements = false;
    bool trie = false;
    qint32 mode = 0;
    bool toujoursTrie = false;
    bool doublonsAutorises = false;
    bool tracable = false;
    qint32 nombre = 0;
    // Every field goes into a local first, so any return before the end leaves the members
    // untouched.
    if (formatter->ReadInteger(taille) < 0 || formatter->ReadInteger(increment) < 0 ||
        formatter->ReadBoolean(libererElements) < 0 || formatter->ReadBoolean(trie) < 0 ||
        formatter->ReadInteger(mode) < 0)
        return;
    // A storage length below 0 is no length: the stream is not an array.
    if (taille < 0) formatter->RefuserValeurLue();
    Possede<TObject> param = formatter->ReadObject(format);
    // A status other than Ok after the parameter object ends the read before any element is taken.
    if (formatter->GetStatut() != TStatutLecture::Ok || formatter->ReadBoolean(toujoursTrie) < 0 ||
        formatter->ReadBoolean(doublonsAutorises) < 0 || formatter->ReadBoolean(tracable) < 0 ||
        formatter->ReadInteger(nombre) < 0)
        return;
    formatter->VerifierNombreLu(nombre, 1);
    if (!RemplacerElements(formatter, format, nombre)) return;

    // The storage length is at least the count read: a stream announcing length 10 with 25
    // elements gives FTaille 25.
    FTaille = qMax(taille, nombre);
    FIncrementTaille = increment;
    FLibererElements = libererElements;
    FTrie = trie;
    FModeComparaison = mode;
    // The array now holds the parameter it read and compares with it. A later SetParamComparaison
    // with another pointer frees it.
    FParamComparaisonLu = std::move(param);
    FParamComparaison = FParamComparaisonLu.get();
    FToujoursTrie = toujoursTrie;
    FDoublonsAutorises = doublonsAutorises;
    FTracable = tracable;
}

// ---- trace

namespace {
// Booleans are traced as 1 or 0.
QString Drapeau(bool valeur) { return valeur ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

QString TCustomArray::Tracer(bool complet, TCustomTraceur* traceur) {
    if (!FTracable) return {};
    if (!traceur) traceur = TTraceurParDefaut::GetTraceur();
    // The body is passed as a lambda, so the properties and elements are traced inside the
    // "Tableau" paragraph.
    return TracerParagraphe(*traceur, QStringLiteral("Tableau"), ClassName(),
                            [&] { return TracerProprietes(traceur) + TracerElements(complet, traceur); });
}

QString TCustomArray::TracerProprietes(TCustomTraceur* traceur) {
    if (!FTracable) return {};
    if (!traceur) traceur = TTraceurParDefaut::GetTraceur();
    // NombreElements is the live count and Taille the storage length; Tracable itself is not
    // traced.
    return traceur->TracerAttribut(QStringLiteral("NombreElements"), QString::number(GetNombreElements())) +
           traceur->TracerAttribut(QStringLiteral("Taille"), QString::number(FTaille)) +
           traceur->TracerAttribut(QStringLiteral("IncrementTaille"), QString::number(FIncrementTaille)) +
           traceur->TracerAttribut(QStringLiteral("LibererElements"), Drapeau(FLibererElements)) +
           traceur->TracerAttribut(QStringLiteral("Trie"), Drapeau(FTrie)) +
           traceur->TracerAttribut(QStringLiteral("ModeComparaison"), QString::number(FModeComparaison)) +
           traceur->TracerAttribut(QStringLiteral("ToujoursTrie"), Drapeau(FToujoursTrie)) +
           traceur->TracerAttribut(QStringLiteral("DoublonsAutorises"), Drapeau(FDoublonsAutorises));
}

QString TCustomArray::TracerElements(bool complet, TCustomTraceur* traceur) {
    if (!FTracable) return {};
    if (!traceur) traceur = TTraceurParDefaut::GetTraceur();
    // The comparison parameter gets its own paragraph, traced by TMethodesObject, ahead of the
    // elements.
    QString texte = TracerParagraphe(*traceur, QStringLiteral("ParamComparaison"), QStringLiteral("ParamComparaison"),
                                     [&] { return TMethodesObject::Tracer(FParamComparaison, complet, traceur); });
    return texte + TracerParagraphe(*traceur, QStringLiteral("Elements"), QStringLiteral("Elements"), [&] {
               QString elements;
               for (qint32 i = 0; i < GetNombreElements(); ++i)
                   elements += TracerParagraphe(*traceur, QStringLiteral("Element"), QString::number(i),
                                                [&] { return TracerElement(i, complet, traceur); });
               return elements;
           });
}
