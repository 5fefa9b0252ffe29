/*
 * Parses and guards the integer edit's text. Each typed character is tried on a copy of the text,
 * replacing the selection or inserted at the caret, and is refused with a beep unless the result
 * keeps digits, one leading sign and the length rule. Any other change is read back into FValeur
 * or undone to the last value. EcrireTexte raises FEnMiseAJour so that its own writes skip that
 * check.
 */
#include "Ihm/Editeurs/EditEntier.h"

#include "Plateforme/Rtl/Chaines.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

// Tab, Enter and Escape: characters for the edit, which refuses them.
bool EstToucheCaractereRefuse(int touche) {
    // These keys produce characters in a line edit, so the integer edit refuses them with a beep.
    return touche == Qt::Key_Tab || touche == Qt::Key_Backtab || touche == Qt::Key_Return ||
           touche == Qt::Key_Enter || touche == Qt::Key_Escape;
}

// Keys the edit handles itself rather than leaving them to the window's
// navigation and default buttons.
bool EstToucheReservee(int touche) {
    return EstToucheCaractereRefuse(touche) || touche == Qt::Key_Left || touche == Qt::Key_Right ||
           touche == Qt::Key_Up || touche == Qt::Key_Down;
}

// True with no minus, or exactly one as the first character: "12-" and "--5" fail, while "-" alone
// passes.
bool SigneBienPlace(const QString& texte) {
    const qsizetype signes = texte.count(QLatin1Char('-'));
    return signes == 0 || (signes == 1 && texte.startsWith(QLatin1Char('-')));
}

}  // namespace

std::optional<qint32> LireEntierSaisi(const QString& texte) {
    if (!SigneBienPlace(texte)) return std::nullopt;
    const qsizetype debut = texte.startsWith(QLatin1Char('-')) ? 1 : 0;
    // An empty text or a lone "-" holds no number.
    if (texte.size() == debut) return std::nullopt;
    for (qsizetype i = debut; i < texte.size(); ++i)
        if (texte[i] < QLatin1Char('0') || texte[i] > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const qint32 valeur = texte.toInt(&ok, 10);
    // A value beyond 32 bits, such as "3000000000", makes toInt fail.
    if (!ok) return std::nullopt;
    return valeur;
}

bool LongueurEntierPermise(const QString& texte, qint32 min, qint32 max) {
    // Equal limits mean no limits, so any length is allowed.
    if (min == max) return true;
    const std::optional<qint32> nombre = LireEntierSaisi(texte);
    // Unreadable text is left to the other checks.
    if (!nombre) return true;
    // The bound is the maximum when the minimum is not negative, or when the maximum is positive
    // and the number is not negative; otherwise it is the minimum. With min -100 and max 50,
    // "-999" is measured against "-100" (4 characters) and passes, while "123" is measured against
    // "50" (2 characters) and fails.
    const qint32 borne = min >= 0 || (max > 0 && *nombre >= 0) ? max : min;
    return texte.size() <= QString::number(borne).size();
}

THvEditEntier::THvEditEntier(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every text change, typed or pasted, goes through SurChangement.
    connect(this, &QLineEdit::textChanged, this, [this] { SurChangement(); });
}

void THvEditEntier::EcrireTexte(const QString& texte) {
    // The flag makes SurChangement ignore this write.
    FEnMiseAJour = true;
    setText(texte);
    FEnMiseAJour = false;
}

void THvEditEntier::SetValeur(qint32 valeur) {
    FValeur = valeur;
    EcrireTexte(QString::number(valeur));
}

void THvEditEntier::SetLimites(bool signe, qint32 min, qint32 max) {
    FMin = min;
    FMax = max;
    // The sign is allowed only when it is asked for and either the range reaches below zero or
    // there are no limits.
    FSigne = signe && (min < 0 || min == max);
}

void THvEditEntier::AfficherTexteParDefaut(const QString& texte) {
    // An empty argument keeps the current placeholder.
    if (!texte.isEmpty()) FTexteParDefaut = texte;
    FValeur = 0;
    EcrireTexte(FTexteParDefaut);
}

bool THvEditEntier::EstTexteParDefaut() const { return ComparerTextesFrancais(text(), FTexteParDefaut, false) == 0; }

bool THvEditEntier::CaracterePermis(QChar caractere) const {
    if (caractere >= QLatin1Char('0') && caractere <= QLatin1Char('9')) return true;
    if (caractere != QLatin1Char('-') || !FSigne) return false;
    QString horsSelection = text();
    // A minus inside the selection would be replaced, so it does not count.
    if (hasSelectedText()) horsSelection.remove(selectionStart(), selectedText().size());
    return !horsSelection.contains(QLatin1Char('-'));
}

bool THvEditEntier::event(QEvent* evenement) {
    // Accepting ShortcutOverride keeps these keys from shortcuts, so they arrive as key presses.
    if (evenement->type() == QEvent::ShortcutOverride &&
        EstToucheReservee(static_cast<QKeyEvent*>(evenement)->key())) {
        evenement->accept();
        return true;
    }
    if (evenement->type() == QEvent::KeyPress) {
        auto* touche = static_cast<QKeyEvent*>(evenement);
        // Tab stays in the edit: Qt would move the focus before any key handler.
        if (touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab) {
            // The key handler beeps and swallows the Tab.
            keyPressEvent(touche);
            return true;
        }
    }
    return QLineEdit::event(evenement);
}

void THvEditEntier::keyPressEvent(QKeyEvent* evenement) {
    if (EstToucheCaractereRefuse(evenement->key())) {
        QApplication::beep();
        evenement->accept();
        return;
    }
    const QString saisi = evenement->text();
    // Only single printable characters are checked; Backspace, Delete and keys without text go
    // straight to the edit.
    if (saisi.size() == 1 && saisi[0] >= QLatin1Char(' ') && saisi[0] != QChar(0x7F)) {
        const QChar caractere = saisi[0];
        QString resultat = text();
        if (hasSelectedText())
            resultat.replace(selectionStart(), selectedText().size(), caractere);
        else
            resultat.insert(cursorPosition(), caractere);
        // The character alone must be allowed, and the whole resulting text must keep its sign
        // placement and length.
        if (!CaracterePermis(caractere) || !SigneBienPlace(resultat) || !LongueurEntierPermise(resultat, FMin, FMax)) {
            QApplication::beep();
            evenement->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(evenement);
}

void THvEditEntier::SurChangement() {
    if (FEnMiseAJour) return;
    const QString texte = text();
    if (FVideAutorise && texte.isEmpty()) {
        FValeur = 0;
    } else if (FSigne && texte == QLatin1String("-")) {
        // A negative number being typed: its sign comes first.
        FValeur = 0;
    } else if (const std::optional<qint32> nombre = LireEntierSaisi(texte);
               nombre && LongueurEntierPermise(texte, FMin, FMax)) {
        FValeur = *nombre;
    } else {
        // An unreadable or too long text, such as a pasted "12a", is replaced by the last value
        // read.
        EcrireTexte(QString::number(FValeur));
    }
}

void THvEditEntier::focusOutEvent(QFocusEvent* evenement) {
    // Leaving rewrites the text from the value, so a lone "-" becomes "0"; the placeholder is
    // kept.
    QLineEdit::focusOutEvent(evenement);
    // A context menu of the edit does not leave it.
    if (evenement->reason() != Qt::PopupFocusReason && !EstTexteParDefaut())
        EcrireTexte(QString::number(FValeur));
}
