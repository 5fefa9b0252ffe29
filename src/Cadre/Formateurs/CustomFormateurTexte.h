#pragma once
// A formatter that writes every value as readable text: the same write
// operations as the binary formatter, each value handed to the raw text
// writer below as one text. Reading converts a text back to its value, but
// the raw text reader reads nothing: these formatters are used for writing.

#include "Objets/Serialisation/CustomFormatter.h"
#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(CustomFormateurTexte, PasLeBonNombreDeCaracteres_S,
                      u"L'expression \"%s\" n'a pas le nombre de caractères attendu.")
ORVO_CHAINE_RESSOURCE(CustomFormateurTexte, PasUnBooleen_S, u"'%s' n'est pas une valeur booléenne")
ORVO_CHAINE_RESSOURCE(CustomFormateurTexte, PasUnEntier_S, u"'%s' n'est pas une valeur entière correcte")
ORVO_CHAINE_RESSOURCE(CustomFormateurTexte, PasUnReel_S, u"'%s' n'est pas une valeur à virgule flottante correcte")
ORVO_CHAINE_RESSOURCE(CustomFormateurTexte, DebordementEntier, u"Débordement d'entier")

class TCustomFormateurTexte : public TCustomFormatter {
    ORVO_CLASSE(TCustomFormateurTexte, TCustomFormatter)

public:
    // The prefix is written before the first text of an empty stream.
    TCustomFormateurTexte(TEncoding encoding, const QString& prefixe, TModeErreur modeErreur, TStream& flux,
                          IInterface* conteneur = nullptr);
    TCustomFormateurTexte(TEncoding encoding, const QString& prefixe, TModeErreur modeErreur, Possede<TStream> flux,
                          IInterface* conteneur = nullptr);

    // ---- the text of each value
    static QString TexteBooleen(bool valeur);
    static QString TexteReel(long double valeur, int chiffres);
    // yyyy-mm-ddThh:nn:ss
    static QString TexteDateHeure(TDateTime valeur);

    qint32 WriteExtended(long double valeur) override;
    qint32 ReadExtended(long double& valeur) override;
    qint32 WriteString(const QString& valeur) override;
    qint32 ReadString(QString& valeur) override;
    qint32 WriteGUID(const TGUID& valeur) override;
    qint32 ReadGUID(TGUID& valeur) override;
    // Enumerations by the name of their value; other kinds as the base does.
    qint32 Write(const void* valeur, const TTypeInfo* info) override;
    qint32 Read(void* valeur, const TTypeInfo* info) override;
    qint32 DebutEcritureBloc(const QString&) override { return 0; }
    qint32 DebutLectureBloc() override { return 0; }
    qint32 FinEcritureBloc() override { return 0; }
    qint32 FinLectureBloc() override { return 0; }

protected:
    // ---- the fixed-size values; ReadDateTime reads nothing: the value is 0.
    ORVO_VALEURS_FIXES(ORVO_DECLARER_AUTREMENT)

    // Writes the text in the formatter's encoding (the prefix first on an
    // empty stream); an empty text writes nothing. Answers the bytes
    // written; a short write raises the write error in raise mode, else -1.
    virtual qint32 EcrireTexte(const QString& texte);
    // Reads nothing and answers 0.
    virtual qint32 LireTexte(QString& texte);

private:
    // The text read as a whole number within [minimum, maximum].
    qint32 LireEntier(qint64& valeur, qint64 minimum, qint64 maximum);
    qint32 LireReel(long double& valeur);
    template <class T>
    qint32 LireReelEn(T& valeur) {
        long double nombre = 0;
        const qint32 lus = LireReel(nombre);
        valeur = T(nombre);
        return lus;
    }

    QString FPrefixe;
};
