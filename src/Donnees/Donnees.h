#pragma once
// The initialisation of the data library: record tables and, later, the
// network orders and the user base. Called after InitialiserObjets().

void InitialiserDonnees();
