// A screenful of a 1,000,000-row list painted, and the list scrolled by a
// page then painted, beside a QTableView over a QAbstractTableModel showing
// the same rows and columns with the same texts. The list asks its owner
// for the rows shown through the cursor walk; the view asks its model cell
// by cell.

#include "Listes.h"

#include "Lancement.h"
#include "RapportRatios.h"

#include "Ihm/Listes/StringList.h"
#include "Ihm/Listes/TexteCellule.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <memory>

namespace {

// Both sides show this many rows, so the list and the view scroll over the same range.
constexpr int kLignes = 1000000;
constexpr int kColonnes = 5;
constexpr int kLargeur = 800;
constexpr int kHauteur = 600;

// Texte(3, 2) is "23". The list's cell drawer and TModele::data both call it, so the two sides
// draw the same strings.
QString Texte(qint64 ligne, int colonne) { return QString::number(ligne * 7 + colonne); }

// The owner: a cursor on its records, moved by the walk.
struct TProprietaire {
    // The cursor is set to c.Y - 1 on the first access, so one advance brings it to c.Y. Every
    // cell drawer reads it, so the text drawn follows the cursor, not the row argument the drawer
    // receives.
    qint64 Curseur = 0;
    // The lambdas given to the list capture this, so a TProprietaire must stay where it was built
    // for as long as its list draws.
    std::unique_ptr<TZeBStringList> Liste = std::make_unique<TZeBStringList>();

    TProprietaire() {
        // Each column is 100 wide. It gets a title drawer and a cell drawer, and the two {} slots
        // are left empty.
        for (int c = 0; c < kColonnes; ++c)
            Liste->AjouterColonne(QStringLiteral("C%1").arg(c), 100,
                                  [c](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                                      // This is the same title that TModele::headerData answers
                                      // for section c.
                                      DessinerTexte(*l->Canvas(), r, QStringLiteral("Colonne %1").arg(c), DT_LEFT);
                                  },
                                  {},
                                  [this, c](TZeBStringList* l, qint32, qint32, QRect& r, TListZeBDrawState) {
                                      // The row arguments are ignored: the value comes from
                                      // Curseur and the column index c.
                                      DessinerTexte(*l->Canvas(), r, Texte(Curseur, c), DT_LEFT);
                                  },
                                  {});
        Liste->SetFixedCols(1);
        Liste->SurAccederAuPremier = [this](QWidget*, TListCoord c) {
            Curseur = c.Y - 1;
            return true;
        };
        Liste->SurAvancer = [this](QWidget*, TListCoord) {
            ++Curseur;
            return true;
        };
        // The list has the same size as the reference view, 800 by 600, so both paint the same
        // area.
        Liste->resize(kLargeur, kHauteur);
        Liste->SetNombreLignes(kLignes, 0, 0);
    }
};

// The model computes every text on demand and stores nothing. A valid parent gets 0 rows and
// columns, so the table has no children.
class TModele : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kLignes; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kColonnes; }
    QVariant data(const QModelIndex& index, int role) const override {
        // Only the display role gets a text, and any other role gets an empty QVariant.
        return role == Qt::DisplayRole ? QVariant(Texte(index.row(), index.column())) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // Only horizontal sections get a title, and the vertical header gets nothing from the
        // model.
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
        return QStringLiteral("Colonne %1").arg(section);
    }
};

struct TReference {
    TModele Modele;
    std::unique_ptr<QTableView> Vue = std::make_unique<QTableView>();
    // The view is shown here, whereas the list is shown by each case after its owner is built.
    TReference() {
        Vue->setModel(&Modele);
        // Fixed mode keeps every row at the 25 set below, so row heights are not measured from the
        // content.
        Vue->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        Vue->verticalHeader()->setDefaultSectionSize(25);
        Vue->horizontalHeader()->setDefaultSectionSize(101);
        Vue->resize(kLargeur, kHauteur);
        Vue->show();
    }
};

template <class W>
void Peindre(W& widget, QImage& image) {
    // The same image is painted over on every iteration. Passing its bits to DoNotOptimize keeps
    // the render from being discarded.
    widget.render(&image);
    benchmark::DoNotOptimize(image.constBits());
}

}  // namespace

std::string EnregistrerBancsListes() {
    EnregistrerCote("Liste_ecran", TRapportRatios::kProjet, [](benchmark::State& etat) {
        // The owner is built and shown before the loop, so only painting is timed.
        TProprietaire p;
        p.Liste->show();
        QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
        for (auto _ : etat) Peindre(*p.Liste, image);
    });
    EnregistrerCote("Liste_ecran", TRapportRatios::kReference, [](benchmark::State& etat) {
        TReference r;
        QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
        for (auto _ : etat) Peindre(*r.Vue, image);
    });
    EnregistrerCote("Liste_page", TRapportRatios::kProjet, [](benchmark::State& etat) {
        TProprietaire p;
        p.Liste->show();
        QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
        for (auto _ : etat) {
            // The page is the visible row count, at least 1, so the top row always moves. If 24
            // rows are visible and the top is 1, the next top is 25. Once top + page would pass
            // the last row, the top goes back to 1.
            const qint32 page = std::max(p.Liste->VisibleRowCount(), 1);
            p.Liste->SetLigneHaut(p.Liste->LigneHaut() + page > p.Liste->Geometrie().DernierCoin().Y
                                      ? 1
                                      : p.Liste->LigneHaut() + page);
            Peindre(*p.Liste, image);
        }
    });
    EnregistrerCote("Liste_page", TRapportRatios::kReference, [](benchmark::State& etat) {
        TReference r;
        QImage image(kLargeur, kHauteur, QImage::Format_RGB32);
        QScrollBar* barre = r.Vue->verticalScrollBar();
        for (auto _ : etat) {
            // At the maximum the bar returns to 0, so every iteration scrolls by a page instead of
            // stopping at the end.
            if (barre->value() >= barre->maximum())
                barre->setValue(0);
            else
                barre->triggerAction(QAbstractSlider::SliderPageStepAdd);
            Peindre(*r.Vue, image);
        }
    });
    // An empty answer lets the registered cases run.
    return {};
}
