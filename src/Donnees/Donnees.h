#pragma once
// The initialisation of the data library: record tables, network orders
// and, later, the user base. Called after InitialiserObjets().

void InitialiserDonnees();
