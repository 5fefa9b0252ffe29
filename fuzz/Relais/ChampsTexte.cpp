// The typed-value text codec over arbitrary text: fields cut and decoded
// as the security control panel reads its report, every reading of a value
// tried on each field. Nothing may crash or raise, but the two readings
// documented to raise a conversion error.

#include "Relais/Formats/HttpChaine.h"

#include "Plateforme/Rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    QString texte = QString::fromUtf8(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const QString separateurs[] = {QStringLiteral("?"), QStringLiteral("::"), QString()};
    const QString separateur = separateurs[taille % 3];
    for (int champs = 0; !texte.isEmpty(); ++champs) {
        if (champs > int(taille) + 1) std::abort();  // each field takes at least its separator
        QString copie = texte;
        const QString champ = _THttpChaine::DecodageInformation(copie, separateur);
        bool b = false;
        qint32 i = 0;
        quint32 c = 0;
        TDateTime d;
        copie = texte;
        _THttpChaine::DecoderBoolean(copie, separateur, b);
        copie = texte;
        _THttpChaine::DecoderCardinalAvecDefaut(copie, separateur, c, 0, QStringLiteral("*"));
        copie = texte;
        _THttpChaine::DecoderInteger(copie, separateur, i);
        copie = texte;
        _THttpChaine::DecoderNumeroConnexion(copie, separateur, c);
        _THttpChaine::DecoderDate(texte, separateur, d);
        _THttpChaine::StringToDouble(champ);
        _THttpChaine::StringToInteger(champ);
        _THttpChaine::StringToTypeDomaine(champ);
        _THttpChaine::StringCourteToTypeDomaine(champ);
        _THttpChaine::StringToTypeEnsemble(champ, 100);
        _THttpChaine::StringToTFontStyles(champ);
        try {
            _THttpChaine::StringToTColor(champ);
        } catch (const EConvertError&) {
        }
        try {
            _THttpChaine::ExtraireNombre(champ, 1);
        } catch (const EConvertError&) {
        }
    }
    return 0;
}
