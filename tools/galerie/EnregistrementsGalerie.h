#pragma once
// The records the gallery's list page shows: a million generated from their
// number (nothing stored but the display order, the deletions and the
// changes), sortable by any field, with creation, change and deletion.

#include <QHash>
#include <QString>

#include <vector>

class TEnregistrementsGalerie {
public:
    static constexpr int kNombreChamps = 4;  // Nom, Ville, Code, Port

    explicit TEnregistrementsGalerie(qint32 nombre);

    qint32 Nombre() const { return qint32(FOrdre.size()); }
    // Field of the record shown at that place (0-based).
    QString Champ(qint32 rang, int champ) const;
    void Modifier(qint32 rang, int champ, const QString& valeur);
    // Appends a record with these fields; answers its place.
    qint32 Creer(const QString& nom, const QString& ville);
    // Removes the records at these places (0-based, any order).
    void Supprimer(std::vector<qint32> rangs);
    // Orders by a field, then by the record's number.
    void Trier(int champ);
    static QString NomChamp(int champ);

private:
    QString Genere(qint32 numero, int champ) const;

    std::vector<qint32> FOrdre;  // record numbers in display order
    qint32 FSuivant;             // number of the next record created
    QHash<qint64, QString> FChanges;  // (number, field) -> value
};
