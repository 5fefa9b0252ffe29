object Editeur: THvTraductionEditeur
  Header = 'Largeur=7937;Hauteur=5669'
  TexteRiche = '<h3>Param'#232'tres r'#233'seau du relais</h3>' +
    '<p>Le relais '#233'coute les postes clients sur un port TCP et, si vous l''autorisez, r'#233'pond aux recherches de serveurs sur le m'#234'me port en UDP.</p>' +
    '<ul><li><b>Port</b> : le num'#233'ro sur lequel les clients se connectent au relais.</li>' +
    '<li><b>Diffusion UDP</b> : permet aux postes du r'#233'seau local de trouver le relais sans saisir son adresse.</li>' +
    '<li><b>Serveur de donn'#233'es</b> : l''adresse et le port du serveur auquel le relais transmet les demandes.</li></ul>' +
    '<p>Apr'#232's une modification, le relais se remet en service avec les nouveaux param'#232'tres.</p>' +
    '<p>Documentation en ligne : <a href="https://www.example.org/aide/reseau">https://www.example.org/aide/reseau</a></p>'
  Titre = 'Param'#232'tres r'#233'seau du relais'
  Aide.Possible = True
  Aide.Boutons = [HvBFermer]
  TypeCourant = HvAide
end
