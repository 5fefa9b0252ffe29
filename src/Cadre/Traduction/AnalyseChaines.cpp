/*
 * Parses a language module's two text resources into a TTableTraductions by plain substring
 * search, not by a full XML or resource parser. ChargerChaines adds key and text pairs from
 * CHAINES. AnalyserDRC then gives each key its numeric id and module from the DRC text, taking the
 * text from its STRINGTABLE for keys that CHAINES lacked. Line breaks in every text end up as CR
 * LF.
 */
#include "Cadre/Traduction/AnalyseChaines.h"

#include "Objets/Outils/EntitesSgml.h"
#include "Plateforme/Rtl/Exceptions.h"

namespace {

const TEntitesXml& Entites() {
    static const TEntitesXml entites;
    return entites;
}

}  // namespace

QString NormaliserFinsDeLigne(const QString& texte) {
    if (!texte.contains(u'\r') && !texte.contains(u'\n')) return texte;
    QString r = texte;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // CR LF and a lone CR first become LF, then every LF becomes CR LF. For example "a\rb\nc\r\n"
    // gives "a\r\nb\r\nc\r\n".
    return r.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

void ChargerChaines(const QString& chaines, TTableTraductions& table) {
    const QString ouverture = QStringLiteral("cle=\"");
    const QString fermeture = QStringLiteral("</chaine>");
    qsizetype position = 0;
    for (qsizetype p; (p = chaines.indexOf(ouverture, position)) >= 0;) {
        const qsizetype debutCle = p + ouverture.size();
        const qsizetype finCle = chaines.indexOf(QStringLiteral("\">"), debutCle);
        if (finCle < 0) return;
        const qsizetype debutTexte = finCle + 2;
        const qsizetype finTexte = chaines.indexOf(fermeture, debutTexte);
        if (finTexte < 0) return;
        // The next search starts past this closing tag, even when this element is then left out
        // for a bad entity.
        position = finTexte + fermeture.size();
        try {
            const QString cle = DecoderEntitesXml(chaines.mid(debutCle, finCle - debutCle), Entites());
            const QString texte =
                DecoderEntitesXml(NormaliserFinsDeLigne(chaines.mid(debutTexte, finTexte - debutTexte)), Entites());
            table.CreerTraduction(cle, 0, texte, 0);
        } catch (const Exception&) {
            // A bad entity: this element is left out.
        }
    }
}

QString ExtraireValeurDRC(const QString& identifiant, const QString& drc, qsizetype& position) {
    // The line searched for is a tab, the identifier, a comma, a tab and a double quote, e.g.
    // "\tIDS_OK,\t\"".
    const QString debutLigne = u'\t' + identifiant + QStringLiteral(",\t\"");
    const qsizetype p = drc.indexOf(debutLigne, position);
    if (p < 0) return {};
    QString valeur;
    for (qsizetype i = p + debutLigne.size(); i < drc.size(); ++i) {
        const QChar c = drc[i];
        if (c == u'"') {
            position = i + 1;
            return NormaliserFinsDeLigne(valeur);
        }
        if (c == u'\\' && i + 1 < drc.size()) {
            const QChar e = drc[++i];
            // Only \r and \n are translated. Any other escaped character, a quote or backslash
            // included, is kept as itself, so \" does not end the text.
            valeur += e == u'r' ? QChar(u'\r') : e == u'n' ? QChar(u'\n') : e;
        } else {
            valeur += c;
        }
    }
    return {};
}

void AnalyserDRC(const QString& drc, TTableTraductions& table, TypeHandleModule module) {
    const QString define = QStringLiteral("#define ");
    qsizetype position = 0;
    // Text lookups start where the previous text ended, so STRINGTABLE lines are expected in the
    // same order as the #define lines.
    qsizetype extraction = 0;
    for (qsizetype p; (p = drc.indexOf(define, position)) >= 0;) {
        const qsizetype debutCle = p + define.size();
        const qsizetype blanc = drc.indexOf(u' ', debutCle);
        if (blanc < 0) return;
        qsizetype finId = blanc + 1;
        while (finId < drc.size() && finId < blanc + 6 && drc[finId].isDigit() && drc[finId].unicode() < 128) ++finId;
        position = finId;
        // No digit right after the space: this define is skipped and the search resumes after it.
        if (finId == blanc + 1) continue;
        const QString cle = drc.mid(debutCle, blanc - debutCle);
        const qint32 id = drc.mid(blanc + 1, finId - blanc - 1).toInt();
        if (TTraduction* t = table.ChercherTraduction(cle)) {
            table.ModifierTraduction(*t, id, module);
        } else {
            const QString valeur = ExtraireValeurDRC(cle, drc, extraction);
            if (!valeur.isEmpty()) table.CreerTraduction(cle, id, valeur, module);
        }
    }
}
