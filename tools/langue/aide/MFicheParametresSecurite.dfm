object Editeur: THvTraductionEditeur
  Header = 'Largeur=6803;Hauteur=4535'
  TexteRiche = '<h3>Param'#232'tres de s'#233'curit'#233'</h3>' +
    '<p>Seul un administrateur peut modifier ces param'#232'tres. Ils s''appliquent d'#232's leur validation et sont conserv'#233's avec la base des utilisateurs.</p>' +
    '<p>Pour toute question, '#233'crivez '#224' <a href="mailto:support@example.org">support@example.org</a>.</p>'
  Titre = 'Param'#232'tres de s'#233'curit'#233
  Aide.Possible = True
  Aide.Boutons = [HvBFermer]
  TypeCourant = HvAide
end
