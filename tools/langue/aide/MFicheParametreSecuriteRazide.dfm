object Editeur: THvTraductionEditeur
  Header = 'Largeur=7937;Hauteur=5669'
  TexteRiche = '<h3>S'#233'curit'#233' des connexions au relais</h3>' +
    '<p>Ces r'#233'glages prot'#232'gent le relais contre les connexions r'#233'p'#233't'#233'es ou abusives.</p>' +
    '<ul><li><b>Liste noire</b> : une adresse qui '#233'choue trop souvent est refus'#233'e pendant le d'#233'lai choisi.</li>' +
    '<li><b>Limitation</b> : le nombre de demandes de pr'#233'sence accept'#233'es par seconde.</li>' +
    '<li><b>Rapport</b> : un rapport des connexions est '#233'crit r'#233'guli'#232'rement dans le dossier des journaux.</li></ul>'
  Titre = 'S'#233'curit'#233' des connexions au relais'
  Aide.Possible = True
  Aide.Boutons = [HvBFermer]
  TypeCourant = HvAide
end
