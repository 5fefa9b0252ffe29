// Reads the resource-string declarations of the program's sources
// (ORVO_CHAINE_RESSOURCE(Unite, Nom, u"texte")) and writes what the language
// module carries: the dictionary "CHAINES" (UTF-8, one element per string)
// and the map "DRC" (Windows-1252: "#define" lines numbering the strings from
// 65535 downwards, then a STRINGTABLE of their texts).
//
//     GenerateurChaines <sources folder> <CHAINES file> <DRC file>
//
// A declaration it cannot read stops the build: a string left out of the
// module would show empty.

#include "Plateforme/Rtl/Ansi.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The ids count down from 65535 to at most 10000, which leaves room for 55536 strings.
constexpr int kPremierId = 65535;
constexpr int kDernierId = 10000;  // the map's ids have five digits
const QString kMacro = QStringLiteral("ORVO_CHAINE_RESSOURCE");

struct TypeDeclaration {
    QString Identifiant;
    QString Texte;
    QString Origine;  // file:line
};

// Exits with status 1 and never returns, which lets the callers go on as if the check had passed.
[[noreturn]] void Echouer(const QString& message) {
    std::fprintf(stderr, "GenerateurChaines: %s\n", qPrintable(message));
    std::exit(1);
}

// Identifier characters; whole words are read with this so that the macro's name inside a longer
// identifier does not match.
bool EstLettre(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// A small lexer over one source file: comments and literals are stepped over,
// so that only declarations in code count.
class TLecteurSource {
public:
    TLecteurSource(QString texte, QString fichier) : FTexte(std::move(texte)), FFichier(std::move(fichier)) {}

    // Every branch advances FPos. Comments are tested before quotes so that a quote inside a
    // comment is not read as a literal. After a match, Declaration goes on reading from just past
    // the macro's name, through the closing parenthesis.
    void Lire(std::vector<TypeDeclaration>& declarations) {
        while (FPos < FTexte.size()) {
            const QChar c = FTexte[FPos];
            if (SauterCommentaire()) continue;
            if (c == u'"' || c == u'\'') {
                SauterLitteral(c);
                continue;
            }
            if (c == u'#') {
                SauterDirective();
                continue;
            }
            if (EstLettre(c)) {
                const qsizetype debut = FPos;
                while (FPos < FTexte.size() && EstLettre(FTexte[FPos])) ++FPos;
                if (QStringView(FTexte).mid(debut, FPos - debut) == kMacro) declarations.push_back(Declaration(debut));
                continue;
            }
            ++FPos;
        }
    }

private:
    // Counts the newlines before pos, plus one: a position in the first line gives "file:1". It
    // rescans from the start on each call.
    QString Origine(qsizetype pos) const {
        return FFichier + u':' + QString::number(QStringView(FTexte).left(pos).count(u'\n') + 1);
    }

    // A line comment leaves FPos on its newline, which the callers then step over. An unclosed
    // block comment runs to the end of the text.
    bool SauterCommentaire() {
        if (FTexte.mid(FPos, 2) == u"//") {
            FPos = FTexte.indexOf(u'\n', FPos);
            if (FPos < 0) FPos = FTexte.size();
            return true;
        }
        if (FTexte.mid(FPos, 2) == u"/*") {
            const qsizetype fin = FTexte.indexOf(u"*/", FPos + 2);
            FPos = fin < 0 ? FTexte.size() : fin + 2;
            return true;
        }
        return false;
    }

    // A directive runs to the end of its line, continued lines included: the
    // macro's own definition is one.
    void SauterDirective() {
        while (FPos < FTexte.size() && FTexte[FPos] != u'\n') {
            if (FTexte[FPos] == u'\\' && FPos + 1 < FTexte.size() && FTexte[FPos + 1] == u'\n') ++FPos;
            ++FPos;
        }
    }

    // A backslash steps over the next character, so \" does not close the literal. FPos ends just
    // past the closing quote.
    void SauterLitteral(QChar guillemet) {
        ++FPos;
        while (FPos < FTexte.size() && FTexte[FPos] != guillemet) FPos += FTexte[FPos] == u'\\' ? 2 : 1;
        ++FPos;
    }

    // Comments between tokens count as blanks, so a declaration may carry comments between its
    // arguments.
    void SauterBlancs() {
        while (FPos < FTexte.size()) {
            if (SauterCommentaire()) continue;
            if (!FTexte[FPos].isSpace()) return;
            ++FPos;
        }
    }

    bool Attendre(QChar c) {
        SauterBlancs();
        if (FPos >= FTexte.size() || FTexte[FPos] != c) return false;
        ++FPos;
        return true;
    }

    // Returns an empty string when no identifier character follows, which Declaration treats as
    // unreadable.
    QString Nom() {
        SauterBlancs();
        const qsizetype debut = FPos;
        while (FPos < FTexte.size() && EstLettre(FTexte[FPos])) ++FPos;
        return FTexte.mid(debut, FPos - debut);
    }

    // One literal u"..." (or without prefix), its escapes decoded.
    std::optional<QString> Litteral() {
        SauterBlancs();
        if (FTexte.mid(FPos, 2) == u"u\"") ++FPos;
        if (FPos >= FTexte.size() || FTexte[FPos] != u'"') return std::nullopt;
        ++FPos;
        QString texte;
        while (FPos < FTexte.size() && FTexte[FPos] != u'"') {
            QChar c = FTexte[FPos++];
            if (c == u'\n') return std::nullopt;
            if (c == u'\\') {
                if (FPos >= FTexte.size()) return std::nullopt;
                const QChar e = FTexte[FPos++];
                switch (e.unicode()) {
                case u'n': c = u'\n'; break;
                case u'r': c = u'\r'; break;
                case u't': c = u'\t'; break;
                case u'"': case u'\\': case u'\'': c = e; break;
                default: return std::nullopt;  // escapes the module would not render alike
                }
            }
            texte += c;
        }
        if (FPos >= FTexte.size()) return std::nullopt;
        ++FPos;
        return texte;
    }

    // Reads "( Unite , Nom , literal... )". Adjacent literals are joined as in C++: u"ab" u"cd"
    // gives "abcd". The identifier is Unite_RS_Nom, e.g.
    // BlackListageClientServeur_RS_EnBlackListe.
    TypeDeclaration Declaration(qsizetype debut) {
        TypeDeclaration d;
        d.Origine = Origine(debut);
        const auto refuser = [&] { Echouer(d.Origine + QStringLiteral(": déclaration de chaîne de ressource illisible")); };
        if (!Attendre(u'(')) refuser();
        const QString unite = Nom();
        if (unite.isEmpty() || !Attendre(u',')) refuser();
        const QString nom = Nom();
        if (nom.isEmpty() || !Attendre(u',')) refuser();
        bool lu = false;
        // Stops at the first token that is not a literal. At least one literal is required.
        while (const auto morceau = Litteral()) {
            d.Texte += *morceau;
            lu = true;
        }
        if (!lu || !Attendre(u')')) refuser();
        d.Identifiant = unite + QStringLiteral("_RS_") + nom;
        return d;
    }

    QString FTexte;
    QString FFichier;
    qsizetype FPos = 0;
};

// Escapes one character at a time, so an "&" already written is never escaped twice. The
// apostrophe is left as is, since the attribute is quoted with double quotes.
QString EchapperXml(const QString& texte) {
    QString r;
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case u'&': r += u"&amp;"; break;
        case u'<': r += u"&lt;"; break;
        case u'>': r += u"&gt;"; break;
        case u'"': r += u"&quot;"; break;
        default: r += c;
        }
    }
    return r;
}

// Writes newlines, quotes and backslashes as resource-script escapes. Tabs and every other
// character pass unchanged.
QString EchapperDrc(const QString& texte) {
    QString r;
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case u'\r': r += u"\\r"; break;
        case u'\n': r += u"\\n"; break;
        case u'"': r += u"\\\""; break;
        case u'\\': r += u"\\\\"; break;
        default: r += c;
        }
    }
    return r;
}

// QSaveFile replaces the target only on commit, so a failed write leaves the previous file as it
// was.
void Ecrire(const QString& fichier, const QByteArray& contenu) {
    QSaveFile f(fichier);
    if (!f.open(QIODevice::WriteOnly) || f.write(contenu) != contenu.size() || !f.commit())
        Echouer(QStringLiteral("impossible d'écrire ") + fichier);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) Echouer(QStringLiteral("usage: GenerateurChaines <sources> <CHAINES> <DRC>"));
    const QString racine = QFile::decodeName(argv[1]);

    QStringList fichiers;
    QDirIterator it(racine, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) fichiers << it.next();
    fichiers.sort();  // the same ids from one build to the next

    std::vector<TypeDeclaration> declarations;
    for (const QString& fichier : fichiers) {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly)) Echouer(QStringLiteral("impossible de lire ") + fichier);
        // The origin is the path relative to the root, e.g. root "src" and file "src/a/b.h" give
        // "a/b.h".
        TLecteurSource(QString::fromUtf8(f.readAll()), fichier.mid(racine.size() + 1)).Lire(declarations);
    }

    // An identifier declared twice must say the same text.
    QMap<QString, const TypeDeclaration*> parCle;
    // Keeps the first occurrence in sorted file order; that order sets the ids.
    std::vector<const TypeDeclaration*> uniques;
    for (const TypeDeclaration& d : declarations) {
        // The key is lowercased, so two identifiers that differ only in case collide, and the
        // Identifiant comparison below rejects them.
        const QString cle = d.Identifiant.toLower();
        if (const auto* autre = parCle.value(cle)) {
            if (autre->Texte != d.Texte || autre->Identifiant != d.Identifiant)
                Echouer(d.Origine + QStringLiteral(": ") + d.Identifiant + QStringLiteral(" déjà déclarée en ") +
                        autre->Origine + QStringLiteral(" avec un autre texte"));
            continue;
        }
        parCle.insert(cle, &d);
        uniques.push_back(&d);
    }
    // More than 55536 distinct strings would push an id below 10000.
    if (qsizetype(uniques.size()) > kPremierId - kDernierId + 1) Echouer(QStringLiteral("trop de chaînes"));

    QString chaines = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<chaines>\r\n");
    QString defines = QStringLiteral("/* Chaînes de ressource du programme, produites à la construction */\r\n");
    QString table = QStringLiteral("STRINGTABLE\r\nBEGIN\r\n");
    // The first string gets 65535, the next 65534, and so on.
    int id = kPremierId;
    for (const TypeDeclaration* d : uniques) {
        chaines += QStringLiteral("<chaine cle=\"%1\">%2</chaine>\r\n").arg(EchapperXml(d->Identifiant), EchapperXml(d->Texte));
        // Padded to five digits, which every id from 10000 to 65535 already has.
        defines += QStringLiteral("#define %1 %2\r\n").arg(d->Identifiant).arg(id--, 5, 10, QChar(u'0'));
        table += QStringLiteral("\t%1,\t\"%2\"\r\n").arg(d->Identifiant, EchapperDrc(d->Texte));
    }
    chaines += QStringLiteral("</chaines>\r\n");
    table += QStringLiteral("END\r\n");

    Ecrire(QFile::decodeName(argv[2]), chaines.toUtf8());
    Ecrire(QFile::decodeName(argv[3]), TexteVersAnsi(defines + table));
    std::printf("GenerateurChaines: %d chaînes de ressource\n", int(uniques.size()));
    return 0;
}
