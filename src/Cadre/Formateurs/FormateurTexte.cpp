/*
 * Turns each text into one line by adding the current indentation in front and CRLF after it. The
 * block calls grow and shrink that indentation by one unit.
 */
#include "Cadre/Formateurs/FormateurTexte.h"

TFormateurTexte::TFormateurTexte(TEncoding encoding, const QString& uniteIndentation, const QString& prefixe,
                                 TModeErreur modeErreur, TStream& flux)
    : TCustomFormateurTexte(encoding, prefixe, modeErreur, flux), FUniteIndentation(uniteIndentation) {}

TFormateurTexte::TFormateurTexte(TEncoding encoding, const QString& uniteIndentation, const QString& prefixe,
                                 TModeErreur modeErreur, Possede<TStream> flux)
    : TCustomFormateurTexte(encoding, prefixe, modeErreur, std::move(flux)), FUniteIndentation(uniteIndentation) {}

qint32 TFormateurTexte::EcrireTexte(const QString& texte) {
    // The line is never empty, so even an empty value writes a line. The base still puts the
    // prefix before the first indentation.
    return TCustomFormateurTexte::EcrireTexte(FIndentation + texte + QStringLiteral("\r\n"));
}

qint32 TFormateurTexte::DebutEcritureBloc(const QString& nom) {
    const qint32 ecrits = EcrireTexte(nom);
    FIndentation += FUniteIndentation;
    return ecrits;
}

// The read side reads nothing but keeps the indentation in step with the write side.
qint32 TFormateurTexte::DebutLectureBloc() {
    FIndentation += FUniteIndentation;
    return 0;
}

// The cut is limited to the current length, so an unbalanced closing call cannot underflow.
void TFormateurTexte::Desindenter() { FIndentation.chop(qMin(FUniteIndentation.size(), FIndentation.size())); }

qint32 TFormateurTexte::FinEcritureBloc() {
    Desindenter();
    return 0;
}

qint32 TFormateurTexte::FinLectureBloc() {
    Desindenter();
    return 0;
}
