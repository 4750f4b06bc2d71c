// The keys of the interface texts, by group, in the order of the key table: every screen and every
// engine message the interface shows draws from this list. The tables fr, en and es hold exactly
// these keys, plus EXTRA_KEYS. The count of each group is written beside it so that a key dropped
// from the list while editing it is noticed.

export interface KeyGroup {
  readonly group: string;
  readonly count: number;
  readonly keys: readonly string[];
}

export const KEY_TABLE: readonly KeyGroup[] = [
  {
    group: 'nav',
    count: 15,
    keys: [
      'nav.groupe.ranger', 'nav.groupe.gerer', 'nav.dashboard', 'nav.locations', 'nav.scan', 'nav.plan',
      'nav.rules', 'nav.duplicates', 'nav.history', 'nav.settings', 'nav.aller', 'nav.principale', 'nav.search',
      'nav.apropos', 'nav.langue',
    ],
  },
  {
    group: 'onboarding',
    count: 12,
    keys: [
      'onboarding.titre', 'onboarding.sous', 'onboarding.promesse1.titre', 'onboarding.promesse1.texte',
      'onboarding.promesse2.titre', 'onboarding.promesse2.texte', 'onboarding.promesse3.titre',
      'onboarding.promesse3.texte', 'onboarding.promesse4.titre', 'onboarding.promesse4.texte',
      'onboarding.commencer', 'onboarding.sansCompte',
    ],
  },
  {
    group: 'dashboard',
    count: 14,
    keys: [
      'dashboard.titre', 'dashboard.sous', 'dashboard.analyser', 'dashboard.gerer', 'dashboard.aucun',
      'dashboard.aucun.texte', 'dashboard.dernier', 'dashboard.annulerDernier', 'dashboard.statRangements',
      'dashboard.statElements', 'dashboard.statVersion', 'dashboard.rappel', 'dashboard.derniereOp',
      'dashboard.annulerOp',
    ],
  },
  {
    group: 'locations',
    count: 14,
    keys: [
      'locations.titre', 'locations.sous', 'locations.ajouter', 'locations.detecte', 'locations.lectureSeule',
      'locations.suivis', 'locations.retablir', 'locations.retirer', 'locations.aucun', 'locations.introuvable',
      'locations.synchronise', 'locations.disqueExterne', 'locations.autres', 'locations.ajouterCelui',
    ],
  },
  {
    group: 'scan',
    count: 23,
    keys: [
      'scan.titre', 'scan.encours', 'scan.encoursTexte', 'scan.arreter', 'scan.fichiers', 'scan.dossiers',
      'scan.ignores', 'scan.taille', 'scan.categories', 'scan.ignoresTitre', 'scan.ignoresTexte', 'scan.preparer',
      'scan.vide', 'scan.videTexte', 'scan.aucune', 'scan.aucuneTexte', 'scan.choisir', 'scan.entete',
      'scan.contient', 'scan.rangerQuandMeme', 'scan.ignoresReste', 'scan.dossiersPleins', 'scan.progressionPhase',
    ],
  },
  {
    group: 'plan',
    count: 28,
    keys: [
      'plan.titre', 'plan.sous', 'plan.ranger', 'plan.rangerUn', 'plan.toutCocher', 'plan.toutDecocher',
      'plan.collisions', 'plan.collisionsUn', 'plan.collisionsTexte', 'plan.bloques', 'plan.bloquesUn',
      'plan.collision.keepBoth', 'plan.collision.skip', 'plan.collision.ask', 'plan.politique', 'plan.aucun',
      'plan.aucunTexte', 'plan.lancerAnalyse', 'plan.filtreCategorie', 'plan.filtreToutes', 'plan.renommeEn',
      'plan.rangerLabel', 'plan.categorieDe', 'plan.aucunCoche', 'plan.coches', 'plan.cochesUn', 'plan.totalTaille',
      'plan.destination',
    ],
  },
  {
    group: 'exec',
    count: 16,
    keys: [
      'exec.encours', 'exec.termine', 'exec.resultat', 'exec.annulerLot', 'exec.interrompu', 'exec.nonDeplaces',
      'exec.voirHistorique', 'exec.retourDashboard', 'exec.arreterProprement', 'exec.arretSur',
      'exec.progressionPhase', 'exec.restaures', 'exec.restauresUn', 'exec.restauresLaisses',
      'exec.restauresEchecs', 'exec.restauresLaissesUn',
    ],
  },
  {
    group: 'history',
    count: 19,
    keys: [
      'history.titre', 'history.sous', 'history.vide', 'history.videTexte', 'history.annuler', 'history.detail',
      'history.colFichier', 'history.colVers', 'history.colTaille', 'history.colEtat', 'history.elementsDeplaces',
      'history.elementsDeplacesUn', 'history.laisses', 'history.echecs', 'history.laissesUn',
      'history.elementsCrees', 'history.elementsCreesUn', 'history.elementsRenommes', 'history.elementsRenommesUn',
    ],
  },
  {
    group: 'etat',
    count: 5,
    keys: [
      'etat.running', 'etat.completed', 'etat.interrupted', 'etat.undone', 'etat.partiallyUndone',
    ],
  },
  {
    group: 'mouvement',
    count: 5,
    keys: [
      'mouvement.pending', 'mouvement.done', 'mouvement.failed', 'mouvement.skipped', 'mouvement.undone',
    ],
  },
  {
    group: 'raison',
    count: 12,
    keys: [
      'raison.hidden', 'raison.systemFile', 'raison.shortcut', 'raison.trash', 'raison.mountPoint',
      'raison.symlink', 'raison.nonEmptyDirectory', 'raison.emptyDirectory', 'raison.alreadySorted',
      'raison.applicationBundle', 'raison.unreadable', 'raison.excludedByUser',
    ],
  },
  {
    group: 'categorie',
    count: 15,
    keys: [
      'categorie.documents', 'categorie.pdf', 'categorie.images', 'categorie.captures', 'categorie.videos',
      'categorie.audio', 'categorie.archives', 'categorie.installateurs', 'categorie.code', 'categorie.travail',
      'categorie.personnel', 'categorie.administratif', 'categorie.aClasser', 'categorie.doublons',
      'categorie.renommage',
    ],
  },
  {
    group: 'dossier',
    count: 13,
    keys: [
      'dossier.documents', 'dossier.pdf', 'dossier.images', 'dossier.captures', 'dossier.videos', 'dossier.audio',
      'dossier.archives', 'dossier.installateurs', 'dossier.code', 'dossier.travail', 'dossier.personnel',
      'dossier.administratif', 'dossier.aClasser',
    ],
  },
  {
    group: 'rules',
    count: 26,
    keys: [
      'rules.titre', 'rules.sous', 'rules.reinitialiser', 'rules.exporter', 'rules.importer', 'rules.profils',
      'rules.rappel', 'rules.appliquer', 'rules.ajouterTitre', 'rules.nom', 'rules.nomExemple', 'rules.extensions',
      'rules.extensionsExemple', 'rules.categorieCible', 'rules.ajouterBouton', 'rules.actives',
      'rules.personnelle', 'rules.ordre', 'rules.enregistrees', 'rules.retablies', 'rules.profilApplique',
      'rules.exportees', 'rules.importees', 'rules.champsManquants', 'rules.et', 'rules.ou',
    ],
  },
  {
    group: 'condition',
    count: 10,
    keys: [
      'condition.extension', 'condition.mime', 'condition.nomContient', 'condition.nomMotif',
      'condition.plusAncien', 'condition.plusRecent', 'condition.plusGrand', 'condition.plusPetit',
      'condition.cheminContient', 'condition.type',
    ],
  },
  {
    group: 'profil',
    count: 12,
    keys: [
      'profil.complet', 'profil.complet.desc', 'profil.personnel', 'profil.personnel.desc', 'profil.professionnel',
      'profil.professionnel.desc', 'profil.photos', 'profil.photos.desc', 'profil.developpement',
      'profil.developpement.desc', 'profil.administratif', 'profil.administratif.desc',
    ],
  },
  {
    group: 'duplicates',
    count: 23,
    keys: [
      'duplicates.titre', 'duplicates.sous', 'duplicates.chercher', 'duplicates.recuperable',
      'duplicates.quarantaine', 'duplicates.vide', 'duplicates.videTexte', 'duplicates.rappel',
      'duplicates.analysesDans', 'duplicates.aucuneAnalyse', 'duplicates.analysezDabord',
      'duplicates.analysezDabordTexte', 'duplicates.prets', 'duplicates.pretsUn', 'duplicates.groupes',
      'duplicates.donneesLues', 'duplicates.aConserver', 'duplicates.selectionnes', 'duplicates.selectionnesUn',
      'duplicates.quarantaineTexte', 'duplicates.mettreEnQuarantaineLabel', 'duplicates.besoinAnalyse',
      'duplicates.progressionPhase',
    ],
  },
  {
    group: 'settings',
    count: 42,
    keys: [
      'settings.titre', 'settings.apparence', 'settings.theme', 'settings.theme.clair', 'settings.theme.sombre',
      'settings.theme.systeme', 'settings.langue', 'settings.langueNote', 'settings.langueAppliquee',
      'settings.securite', 'settings.securite1', 'settings.securite2', 'settings.securite3', 'settings.securite4',
      'settings.securite5', 'settings.confidentialite', 'settings.confidentialiteTexte',
      'settings.confidentialiteNote', 'settings.surveillance', 'settings.surveillanceTexte',
      'settings.surveillanceActivee', 'settings.surveillanceArretee', 'settings.planification',
      'settings.frequence', 'settings.frequence.manual', 'settings.frequence.daily', 'settings.frequence.weekly',
      'settings.frequence.hours', 'settings.heure', 'settings.intervalle', 'settings.planifNote',
      'settings.planifEnregistree', 'settings.planifManuelle', 'settings.stats', 'settings.statsFichiers',
      'settings.statsVolume', 'settings.statsOperations', 'settings.donnees', 'settings.donneesTexte',
      'settings.version', 'settings.rangement', 'settings.politiqueTexte',
    ],
  },
  {
    group: 'watch',
    count: 6,
    keys: [
      'watch.titre', 'watch.texte', 'watch.texteUn', 'watch.analyser', 'watch.plusTard', 'watch.planifDeclenchee',
    ],
  },
  {
    group: 'reprise',
    count: 8,
    keys: [
      'reprise.titre', 'reprise.texte', 'reprise.confirme', 'reprise.aVerifier', 'reprise.indetermine',
      'reprise.marquee', 'reprise.deuxCopies', 'reprise.annulationInterrompue',
    ],
  },
  {
    group: 'moteur',
    count: 10,
    keys: [
      'moteur.notFound', 'moteur.outsideScope', 'moteur.destinationOccupied', 'moteur.sourceChanged',
      'moteur.permissionDenied', 'moteur.io', 'moteur.db', 'moteur.cancelled', 'moteur.invalid', 'moteur.inconnu',
    ],
  },
  {
    group: 'saut',
    count: 5,
    keys: [
      'saut.disparu', 'saut.lien', 'saut.modifie', 'saut.nomPris', 'saut.decisionRequise',
    ],
  },
  {
    group: 'undo',
    count: 5,
    keys: [
      'undo.introuvable', 'undo.occupe', 'undo.echec', 'undo.creeRemplace', 'undo.creeModifie',
    ],
  },
  {
    group: 'bloque',
    count: 4,
    keys: [
      'bloque.horsPerimetre', 'bloque.recursion', 'bloque.lien', 'bloque.cheminInvalide',
    ],
  },
  {
    group: 'avert',
    count: 9,
    keys: [
      'avert.cloud', 'avert.lectureSeule', 'avert.tronque', 'avert.fichierCloud', 'avert.recent',
      'avert.collisionKeepBoth', 'avert.collisionSkip', 'avert.collisionAsk', 'avert.quarantaine',
    ],
  },
  {
    group: 'avantapres',
    count: 14,
    keys: [
      'avantapres.avant', 'avantapres.apres', 'avantapres.fichiers', 'avantapres.fichiersUn', 'avantapres.dossiers',
      'avantapres.dossiersUn', 'avantapres.laisses', 'avantapres.etAutres', 'avantapres.resume',
      'avantapres.resumeUn', 'avantapres.nouveau', 'avantapres.autres', 'avantapres.reduire',
      'avantapres.filtrerSur',
    ],
  },
  {
    group: 'recherche',
    count: 3,
    keys: [
      'recherche.placeholder', 'recherche.label', 'recherche.effacer',
    ],
  },
  {
    group: 'filtre',
    count: 9,
    keys: [
      'filtre.tous', 'filtre.coches', 'filtre.noncoches', 'filtre.renommes', 'filtre.dossiers',
      'filtre.destination', 'filtre.retirerDestination', 'filtre.aucunResultat', 'filtre.reinitialiser',
    ],
  },
  {
    group: 'resultats',
    count: 6,
    keys: [
      'resultats.n', 'resultats.un', 'resultats.cocher', 'resultats.decocher', 'resultats.classer',
      'resultats.seulement',
    ],
  },
  {
    group: 'dest',
    count: 3,
    keys: [
      'dest.categories', 'dest.favoris', 'dest.ajouter',
    ],
  },
  {
    group: 'favoris',
    count: 6,
    keys: [
      'favoris.titre', 'favoris.texte', 'favoris.aucun', 'favoris.ajouter', 'favoris.retirer', 'favoris.puce',
    ],
  },
  {
    group: 'ranger',
    count: 20,
    keys: [
      'ranger.titre', 'ranger.sous', 'ranger.garantie1', 'ranger.garantie2', 'ranger.garantie3', 'ranger.compte',
      'ranger.compteUn', 'ranger.enOrdre', 'ranger.comptage', 'ranger.introuvable', 'ranger.action',
      'ranger.ajouter', 'ranger.ajouterTexte', 'ranger.bilan', 'ranger.preparation', 'ranger.preparationTexte',
      'ranger.bilanRangements', 'ranger.bilanRangementsUn', 'ranger.bilanElements', 'ranger.bilanElementsUn',
    ],
  },
  {
    group: 'apercu',
    count: 27,
    keys: [
      'apercu.titre', 'apercu.titreUn', 'apercu.sous', 'apercu.apres', 'apercu.voirGroupe', 'apercu.cocherGroupe',
      'apercu.deplacerVers', 'apercu.renomme', 'apercu.collisions', 'apercu.collisionsUn', 'apercu.laisses',
      'apercu.laissesTexte', 'apercu.rangerAussi', 'apercu.afficher', 'apercu.masquer', 'apercu.rien',
      'apercu.rienTexte', 'apercu.autreDossier', 'apercu.selection', 'apercu.mettreAJour', 'apercu.choisirTitre',
      'apercu.choisirTexte', 'apercu.dossiersIndice', 'apercu.voirSuite', 'apercu.aucunDossier',
      'apercu.collisionsIgnoreesUn', 'apercu.collisionsIgnorees',
    ],
  },
  {
    group: 'fin',
    count: 11,
    keys: [
      'fin.titre', 'fin.texte', 'fin.texteUn', 'fin.partiel', 'fin.titreInterrompu', 'fin.titrePartiel',
      'fin.nonTraites', 'fin.ouvrir', 'fin.remettre', 'fin.terminer', 'fin.annulable',
    ],
  },
  {
    group: 'search',
    count: 51,
    keys: [
      'search.titre', 'search.sous', 'search.placeholder', 'search.label', 'search.ou', 'search.partout',
      'search.dossierPerso', 'search.choisir', 'search.filtres', 'search.type', 'search.type.tous',
      'search.type.fichiers', 'search.type.dossiers', 'search.extensions', 'search.extensionsAide', 'search.date',
      'search.date.toutes', 'search.date.7', 'search.date.30', 'search.date.365', 'search.date.vieux',
      'search.taille', 'search.taille.toutes', 'search.taille.petit', 'search.taille.moyen', 'search.taille.gros',
      'search.caches', 'search.enCours', 'search.bilan', 'search.bilanUn', 'search.tronque', 'search.arreter',
      'search.arretee', 'search.vide', 'search.videTexte', 'search.aucun', 'search.aucunTexte',
      'search.ouvrirEmplacement', 'search.renommer', 'search.selection', 'search.selectionUn', 'search.renommerLot',
      'search.envoyer', 'search.toutSelectionner', 'search.deselectionner', 'search.voirPlus',
      'search.selectionner', 'search.envoiApercu', 'search.envoiApercuUn', 'search.envoyerMaintenant',
      'search.aucunFavori',
    ],
  },
  {
    group: 'rename',
    count: 57,
    keys: [
      'rename.titre', 'rename.titreLot', 'rename.nom', 'rename.extension', 'rename.modifierExtension',
      'rename.extensionAvert', 'rename.avant', 'rename.apres', 'rename.valider', 'rename.validerLot',
      'rename.validerLotUn', 'rename.remplacer', 'rename.par', 'rename.ignorerCasse', 'rename.prefixe',
      'rename.suffixe', 'rename.numeroter', 'rename.debut', 'rename.chiffres', 'rename.position',
      'rename.position.fin', 'rename.position.debut', 'rename.separateur', 'rename.casse', 'rename.casse.inchangee',
      'rename.casse.min', 'rename.casse.maj', 'rename.casse.titre', 'rename.avancees', 'rename.modele',
      'rename.modeleAide', 'rename.date', 'rename.nouvelleExtension', 'rename.bilan', 'rename.fait',
      'rename.faitTexte', 'rename.faitTexteUn', 'rename.statut.ok', 'rename.statut.unchanged',
      'rename.statut.exists-on-disk', 'rename.statut.duplicate-in-batch', 'rename.statut.symlink',
      'rename.statut.missing', 'rename.casseSeule', 'rename.extChangee', 'rename.invalide.vide',
      'rename.invalide.point', 'rename.invalide.controle', 'rename.invalide.caractere-interdit',
      'rename.invalide.fin-point-espace', 'rename.invalide.reserve-windows', 'rename.invalide.trop-long',
      'rename.bilanOk', 'rename.bilanOkUn', 'rename.bilanKo', 'rename.bilanKoUn', 'rename.bilanOkZero',
    ],
  },
  {
    group: 'op',
    count: 4,
    keys: [
      'op.rangement', 'op.renommage', 'op.envoi', 'op.creation',
    ],
  },
  {
    group: 'create',
    count: 13,
    keys: [
      'create.titre', 'create.bouton', 'create.dossier', 'create.fichier', 'create.dans', 'create.nom',
      'create.nomDossier', 'create.nomFichier', 'create.sera', 'create.existe', 'create.valider', 'create.fait',
      'create.choisirDossier',
    ],
  },
  {
    group: 'commun',
    count: 14,
    keys: [
      'commun.annuler', 'commun.fermer', 'commun.retour', 'commun.continuer', 'commun.enregistrer',
      'commun.chargement', 'commun.erreur', 'commun.reessayer', 'commun.progression', 'commun.progressionChiffres',
      'commun.progressionParcourus', 'commun.elements', 'commun.elementsUn', 'commun.octets',
    ],
  },
  {
    group: 'annul',
    count: 8,
    keys: [
      'annul.creesRetires', 'annul.creesRetiresUn', 'annul.creesGardes', 'annul.creesGardesUn',
      'annul.creesSeulementGardes', 'annul.creesSeulementGardesUn', 'annul.nomsRetablis', 'annul.nomsRetablisUn',
    ],
  },
  {
    group: 'apropos',
    count: 7,
    keys: [
      'apropos.titre', 'apropos.version', 'apropos.description', 'apropos.liens', 'apropos.lienProduit',
      'apropos.lienSite', 'apropos.lienLogiciels',
    ],
  },
  {
    group: 'lieu',
    count: 6,
    keys: [
      'lieu.desktop', 'lieu.downloads', 'lieu.documents', 'lieu.pictures', 'lieu.videos', 'lieu.music',
    ],
  },
];

/** Keys the screens use beyond the key table: the folder-path dialog of the served page, the
 * About screen's insert about the publisher's other software, and the rule editor (editing,
 * removing and moving a rule, the kinds of condition and of entry, its refusals, rule files). */
export const EXTRA_KEYS: readonly string[] = [
  'chemin.titre', 'chemin.label', 'chemin.aide',
  'promo.titre', 'promo.masquer', 'promo.voir',
  'promo.1.titre', 'promo.1.texte', 'promo.2.titre', 'promo.2.texte', 'promo.3.titre', 'promo.3.texte',
  'regles.modifier', 'regles.modifierLabel', 'regles.editionTitre', 'regles.supprimer', 'regles.supprimerLabel',
  'regles.supprimerTitre', 'regles.supprimerTexte', 'regles.supprimee', 'regles.monter', 'regles.descendre',
  'regles.activerLabel', 'regles.reinitialiserTitre', 'regles.reinitialiserTexte', 'regles.conditions',
  'regles.correspondance', 'regles.toutes', 'regles.uneSeule', 'regles.ajouterCondition', 'regles.retirerCondition',
  'regles.conditionType', 'regles.conditionValeur', 'regles.type.extension', 'regles.type.mime-starts-with',
  'regles.type.name-contains', 'regles.type.name-matches', 'regles.type.older-than-days',
  'regles.type.newer-than-days', 'regles.type.larger-than-bytes', 'regles.type.smaller-than-bytes',
  'regles.type.path-contains', 'regles.type.kind-is', 'regles.aide.extension', 'regles.aide.mime-starts-with',
  'regles.aide.name-contains', 'regles.aide.name-matches', 'regles.aide.older-than-days',
  'regles.aide.newer-than-days', 'regles.aide.larger-than-bytes', 'regles.aide.smaller-than-bytes',
  'regles.aide.path-contains', 'regles.genre.file', 'regles.genre.directory', 'regles.genre.symlink',
  'regles.genre.other', 'regles.nomManquant', 'regles.aucuneCondition', 'regles.valeurManquante',
  'regles.nombreInvalide', 'regles.tailleInvalide', 'regles.fichierLabel', 'regles.fichierExportAide',
  'regles.fichierImportAide',
];

/** Every key of the key table, in table order. */
export const TABLE_KEYS: readonly string[] = KEY_TABLE.flatMap((g) => g.keys);
