#pragma once
// A text formatter that writes each value as one line: the current
// indentation, the value's text, CRLF. Opening a block writes its name as a
// line and indents by one unit; closing one takes the unit away. The event
// journal and the daily connection log write their lines through it.

#include "Cadre/Formateurs/CustomFormateurTexte.h"

class TFormateurTexte : public TCustomFormateurTexte {
    ORVO_CLASSE(TFormateurTexte, TCustomFormateurTexte)

public:
    TFormateurTexte(TEncoding encoding, const QString& uniteIndentation, const QString& prefixe, TModeErreur modeErreur,
                    TStream& flux);
    TFormateurTexte(TEncoding encoding, const QString& uniteIndentation, const QString& prefixe, TModeErreur modeErreur,
                    Possede<TStream> flux);

    qint32 DebutEcritureBloc(const QString& nom) override;
    qint32 DebutLectureBloc() override;
    qint32 FinEcritureBloc() override;
    qint32 FinLectureBloc() override;

    const QString& Indentation() const { return FIndentation; }

protected:
    qint32 EcrireTexte(const QString& texte) override;

private:
    void Desindenter();

    QString FUniteIndentation;
    QString FIndentation;
};
