// French texts, the reference table: every key of the interface exists here first.
export const fr = {
  // Navigation
  'nav.groupe.ranger': 'Ranger',
  'nav.groupe.gerer': 'Gérer',
  'nav.dashboard': 'Tableau de bord',
  'nav.locations': 'Emplacements',
  'nav.scan': 'Analyse',
  'nav.plan': 'Aperçu',
  'nav.rules': 'Règles',
  'nav.duplicates': 'Doublons',
  'nav.history': 'Historique',
  'nav.settings': 'Réglages',
  'nav.aller': 'Aller au contenu',
  'nav.principale': 'Navigation principale',
  'nav.search': 'Rechercher',
  'nav.apropos': 'À propos',
  'nav.langue': 'Langue',

  // Onboarding
  'onboarding.titre': 'Un Bureau net, sans jamais risquer un fichier',
  'onboarding.sous':
    'ZEV Clarova range votre Bureau et vos Téléchargements dans des dossiers clairs. Vous voyez tout avant que quoi que ce soit ne bouge.',
  'onboarding.promesse1.titre': 'Rien ne bouge sans votre accord',
  'onboarding.promesse1.texte':
    'Chaque rangement commence par un aperçu : vous cochez, décochez, puis confirmez.',
  'onboarding.promesse2.titre': 'Aucun fichier supprimé, aucun écrasé',
  'onboarding.promesse2.texte':
    "En cas de nom identique, les deux fichiers sont conservés. La suppression n'existe pas dans ce logiciel.",
  'onboarding.promesse3.titre': 'Tout se défait',
  'onboarding.promesse3.texte':
    "Chaque rangement est journalisé et peut être défait, même après avoir fermé l'application.",
  'onboarding.promesse4.titre': 'Tout reste chez vous',
  'onboarding.promesse4.texte':
    "Vos fichiers ne quittent jamais cet ordinateur : aucune connexion n'est nécessaire pour ranger.",
  'onboarding.commencer': 'Commencer',
  'onboarding.sansCompte': 'Aucun compte, aucune inscription, aucun traçage.',

  // Locations
  'locations.titre': 'Emplacements',
  'locations.sous': 'ZEV Clarova détecte vos dossiers système ; il ne devine jamais leur nom.',
  'locations.ajouter': 'Ajouter un dossier…',
  'locations.detecte': 'Détecté',
  'locations.lectureSeule': 'Lecture seule',
  'locations.suivis': 'Emplacements suivis',
  'locations.retablir': 'Rétablir les emplacements par défaut',
  'locations.retirer': 'Retirer',
  'locations.aucun':
    'Aucun emplacement suivi. Ajoutez un dossier ou rétablissez les emplacements par défaut.',
  'locations.introuvable': 'Introuvable',
  'locations.synchronise': 'Synchronisé — {service}',
  'locations.disqueExterne': 'Disque externe',
  'locations.autres': 'Autres dossiers détectés',
  'locations.ajouterCelui': 'Suivre ce dossier',

  // Favourites
  'favoris.titre': 'Dossiers favoris',
  'favoris.texte':
    "Vos destinations à vous : depuis l'aperçu ou la recherche, vous pourrez y envoyer des fichiers.",
  'favoris.aucun': 'Aucun dossier favori pour le moment.',
  'favoris.ajouter': 'Ajouter un favori…',
  'favoris.retirer': 'Retirer',
  'favoris.puce': 'Favori',

  // Settings
  'settings.titre': 'Réglages',
  'settings.apparence': 'Apparence',
  'settings.theme': 'Thème',
  'settings.theme.clair': 'Clair',
  'settings.theme.sombre': 'Sombre',
  'settings.theme.systeme': 'Comme le système',
  'settings.langue': 'Langue',
  'settings.langueNote':
    "Les textes non encore traduits s'affichent en français plutôt qu'en code technique.",
  'settings.langueAppliquee': "L'interface est maintenant en français.",
  'settings.securite': 'Sécurité',
  'settings.securite1': "Aucun fichier n'est jamais supprimé définitivement.",
  'settings.securite2':
    "Aucun fichier existant n'est écrasé : en cas de nom identique, les deux sont conservés.",
  'settings.securite3':
    'Les fichiers cachés, systèmes, raccourcis et liens symboliques sont ignorés.',
  'settings.securite4':
    "Chaque déplacement est écrit dans le journal avant d'avoir lieu, puis vérifié après.",
  'settings.securite5': "Aucun droit administrateur n'est demandé pour un rangement.",
  'settings.confidentialite': 'Confidentialité',
  'settings.confidentialiteTexte':
    "Tout se passe sur cet ordinateur : aucun fichier, aucun nom de fichier et aucune statistique n'est envoyé.",
  'settings.confidentialiteNote':
    "Les seules pages web ouvertes sont celles que vous choisissez dans « À propos ».",
  'settings.surveillance': 'Surveillance des dossiers',
  'settings.surveillanceTexte':
    "La surveillance vous prévient qu'un dossier a changé. Elle ne range jamais toute seule : l'aperçu reste obligatoire.",
  'settings.surveillanceActivee': 'Surveillance activée.',
  'settings.surveillanceArretee': 'Surveillance arrêtée.',
  'settings.planification': 'Analyse programmée',
  'settings.frequence': 'Fréquence',
  'settings.frequence.manual': 'Manuelle',
  'settings.frequence.daily': 'Chaque jour',
  'settings.frequence.weekly': 'Chaque semaine',
  'settings.frequence.hours': 'Toutes les N heures',
  'settings.heure': 'Heure (UTC)',
  'settings.intervalle': 'Intervalle (heures)',
  'settings.planifNote':
    "Une analyse programmée prépare seulement un aperçu, quand l'application est ouverte : rien n'est rangé sans votre accord.",
  'settings.planifEnregistree': 'Planification enregistrée. Prochaine analyse le {date}.',
  'settings.planifManuelle': 'Planification enregistrée : mode manuel, aucune analyse programmée.',
  'settings.stats': 'Statistiques',
  'settings.statsFichiers': 'Fichiers rangés',
  'settings.statsVolume': 'Volume déplacé',
  'settings.statsOperations': 'Opérations',
  'settings.donnees': 'Vos données',
  'settings.donneesTexte':
    "Le journal et vos réglages sont enregistrés sur cet ordinateur, dans le fichier « clarova.sqlite » du dossier de données de ZEV Clarova.",
  'settings.version': 'Version {version}',
  'settings.rangement': 'Rangement',
  'settings.politiqueTexte':
    'Que faire quand un élément du même nom existe déjà dans le dossier de destination ?',

  // Collision policy (shared with the plan preview)
  'plan.politique': 'Nom déjà pris à destination',
  'plan.collision.keepBoth': 'Garder les deux (le nouveau est numéroté)',
  'plan.collision.skip': 'Laisser le fichier en place',
  'plan.collision.ask': 'Me demander',

  // Watches and scheduled analyses
  'watch.titre': '{dossier} a changé',
  'watch.texte': "{n} éléments ajoutés ou modifiés. Rien n'a été déplacé.",
  'watch.texteUn': "{n} élément ajouté ou modifié. Rien n'a été déplacé.",
  'watch.analyser': 'Analyser maintenant',
  'watch.plusTard': 'Plus tard',
  'watch.planifDeclenchee':
    "Analyse programmée de {dossier}. Rien n'a été déplacé : vérifiez l'aperçu.",

  // Recovery after an unexpected stop
  'reprise.titre': 'Reprise après une fermeture inattendue',
  'reprise.texte':
    'Le journal a été confronté à l\'état réel de vos dossiers. Voici ce qui en ressort :',
  'reprise.confirme': 'Déplacement confirmé après coupure : {chemin}',
  'reprise.aVerifier': 'À vérifier manuellement : {chemin}',
  'reprise.indetermine': 'État indéterminé : {chemin}',
  'reprise.marquee': 'Opération marquée comme interrompue ({n} déplacements confirmés).',

  // Engine errors
  'moteur.notFound': 'Ce dossier est introuvable : {detail}',
  'moteur.outsideScope': 'Ce chemin sort du périmètre autorisé et a été refusé : {detail}',
  'moteur.destinationOccupied': 'Un fichier porte déjà ce nom à destination : {detail}',
  'moteur.sourceChanged':
    "Le fichier a changé depuis l'analyse, il n'a pas été déplacé : {detail}",
  'moteur.permissionDenied': 'Accès refusé par le système : {detail}',
  'moteur.io': 'Problème de fichier : {detail}',
  'moteur.db': 'Problème du journal local : {detail}',
  'moteur.cancelled': 'Opération interrompue à votre demande',
  'moteur.invalid': '{detail}',
  'moteur.inconnu': 'Erreur inattendue : {detail}',

  // Skipped entries of a tidying
  'saut.disparu': "{nom} — le fichier n'est plus à cet emplacement",
  'saut.lien': '{nom} — lien symbolique, jamais déplacé',
  'saut.modifie': "{nom} — le fichier a été modifié depuis l'analyse",
  'saut.nomPris': '{nom} — un fichier porte déjà ce nom à destination',
  'saut.decisionRequise': '{nom} — votre décision est requise',

  // Undo messages
  'undo.introuvable': '{nom} : introuvable à l\'emplacement rangé, sans doute déplacé depuis.',
  'undo.occupe':
    "{nom} : un fichier occupe de nouveau l'emplacement d'origine, rien n'a été écrasé.",
  'undo.echec': '{nom} : {erreur}',
  'undo.creeRemplace': "{nom} : ce n'est plus l'élément créé par Clarova, conservé.",
  'undo.creeModifie': '{nom} : modifié depuis sa création, conservé.',

  // Blocked entries
  'bloque.horsPerimetre': 'Destination hors du dossier autorisé.',
  'bloque.recursion': 'Ce dossier serait déplacé à l\'intérieur de lui-même.',
  'bloque.lien': 'Les liens symboliques ne sont pas déplacés.',
  'bloque.cheminInvalide': 'Chemin refusé pour raison de sécurité.',

  // Warnings
  'avert.cloud':
    'Ce dossier semble synchronisé avec {service}. Un rangement sera répercuté sur vos autres appareils.',
  'avert.lectureSeule': 'Ce dossier est en lecture seule : aucun rangement ne sera possible.',
  'avert.tronque': 'Analyse limitée aux {n} premiers éléments pour préserver la mémoire.',
  'avert.fichierCloud': 'Fichier synchronisé avec {service} : le déplacement sera répercuté.',
  'avert.recent': "Modifié il y a moins d'une minute.",
  'avert.collisionKeepBoth': 'Un fichier porte déjà ce nom : sera enregistré sous « {nom} ».',
  'avert.collisionSkip': 'Un fichier porte déjà ce nom : sera laissé en place.',
  'avert.collisionAsk': 'Un fichier porte déjà ce nom : votre décision est requise.',
  'avert.quarantaine': 'Mise en quarantaine : le fichier est déplacé, jamais supprimé.',

  // Categories
  'categorie.documents': 'Documents',
  'categorie.pdf': 'PDF',
  'categorie.images': 'Images',
  'categorie.captures': "Captures d'écran",
  'categorie.videos': 'Vidéos',
  'categorie.audio': 'Musique et audio',
  'categorie.archives': 'Archives',
  'categorie.installateurs': 'Installateurs',
  'categorie.code': 'Développement et code',
  'categorie.travail': 'Travail',
  'categorie.personnel': 'Personnel',
  'categorie.administratif': 'Administratif',
  'categorie.aClasser': 'À classer',
  'categorie.doublons': 'Doublons',
  'categorie.renommage': 'Renommage',

  // Category folder names
  'dossier.documents': 'Documents',
  'dossier.pdf': 'PDF',
  'dossier.images': 'Images',
  'dossier.captures': "Captures d'écran",
  'dossier.videos': 'Vidéos',
  'dossier.audio': 'Musique et audio',
  'dossier.archives': 'Archives',
  'dossier.installateurs': 'Installateurs',
  'dossier.code': 'Développement',
  'dossier.travail': 'Travail',
  'dossier.personnel': 'Personnel',
  'dossier.administratif': 'Administratif',
  'dossier.aClasser': 'À classer',

  // Profiles
  'profil.complet': 'Rangement complet',
  'profil.complet.desc': "Toutes les catégories, le réglage d'origine.",
  'profil.personnel': 'Personnel',
  'profil.personnel.desc': 'Photos, vidéos, musique et documents du quotidien.',
  'profil.professionnel': 'Professionnel',
  'profil.professionnel.desc': 'Documents de travail, administratif et PDF.',
  'profil.photos': 'Photos',
  'profil.photos.desc': "Images et captures d'écran uniquement.",
  'profil.developpement': 'Développement',
  'profil.developpement.desc': 'Code, archives et installateurs.',
  'profil.administratif': 'Administratif',
  'profil.administratif.desc': 'Factures, impôts, attestations et PDF.',

  // Operation labels
  'op.rangement': 'Rangement de {x}',
  'op.renommage': 'Renommage dans {x}',
  'op.envoi': 'Envoi vers {x}',
  'op.creation': 'Création dans {x}',

  // Operation and move states
  'etat.running': 'En cours',
  'etat.completed': 'Terminé',
  'etat.interrupted': 'Interrompu',
  'etat.undone': 'Annulé',
  'etat.partiallyUndone': 'Annulé en partie',
  'mouvement.pending': 'En attente',
  'mouvement.done': 'Déplacé',
  'mouvement.failed': 'Échec',
  'mouvement.skipped': 'Laissé en place',
  'mouvement.undone': 'Remis en place',

  // Reasons an item is left in place
  'raison.hidden': 'Élément caché',
  'raison.systemFile': 'Fichier système',
  'raison.shortcut': 'Raccourci',
  'raison.trash': 'Corbeille',
  'raison.mountPoint': 'Racine de disque',
  'raison.symlink': 'Lien symbolique',
  'raison.nonEmptyDirectory': 'Dossier non vide',
  'raison.emptyDirectory': 'Dossier vide',
  'raison.alreadySorted': 'Dossier déjà rangé',
  'raison.applicationBundle': 'Application',
  'raison.unreadable': 'Illisible',
  'raison.excludedByUser': 'Exclu par vous',

  // Undo summaries
  'exec.restaures': '{n} éléments remis à leur place.',
  'exec.restauresUn': '{n} élément remis à sa place.',
  'exec.restauresLaisses': '{n} laissés où ils sont : rien n\'a été écrasé.',
  'exec.restauresLaissesUn': '{n} laissé où il est : rien n\'a été écrasé.',
  'exec.restauresEchecs': '{n} en échec.',
  'annul.creesRetires': '{n} éléments créés ont été retirés.',
  'annul.creesRetiresUn': '{n} élément créé a été retiré.',
  'annul.creesGardes': '{n} conservés car modifiés depuis leur création.',
  'annul.creesGardesUn': '{n} conservé car modifié depuis sa création.',
  'annul.creesSeulementGardes':
    'Rien n\'a été retiré : {n} éléments ont changé depuis leur création et sont conservés.',
  'annul.creesSeulementGardesUn':
    'Rien n\'a été retiré : {n} élément a changé depuis sa création et est conservé.',
  'annul.nomsRetablis': '{n} noms rétablis.',
  'annul.nomsRetablisUn': '{n} nom rétabli.',

  // Folder path asked by the page where no folder picker exists
  'chemin.titre': 'Choisir un dossier',
  'chemin.label': 'Chemin complet du dossier',
  'chemin.aide': 'Par exemple /home/ana/Documents',

  // Common words
  'commun.annuler': 'Annuler',
  'commun.fermer': 'Fermer',
  'commun.retour': 'Retour',
  'commun.continuer': 'Continuer',
  'commun.enregistrer': 'Enregistrer',
  'commun.chargement': 'Chargement…',
  'commun.erreur': 'Un problème est survenu',
  'commun.reessayer': 'Réessayer',
  'commun.progression': 'Progression',
  'commun.progressionChiffres': '{courant} sur {total} — {pct} %',
  'commun.progressionParcourus': '{n} éléments parcourus',
  'commun.elements': '{n} éléments',
  'commun.elementsUn': '{n} élément',
  'commun.octets': 'octets',

  // About
  'apropos.titre': 'À propos',
  'apropos.version': 'Version {version}',
  'apropos.description':
    'ZEV Clarova range le Bureau et les Téléchargements en toute sécurité : un aperçu avant chaque rangement, aucun fichier écrasé ni supprimé, et tout peut être défait.',
  'apropos.liens': 'Liens',
  'apropos.lienProduit': 'Page du produit',
  'apropos.lienSite': "Site de l'éditeur",
  'apropos.lienLogiciels': 'Nos autres logiciels',
  'promo.titre': 'Du même éditeur',
  'promo.masquer': 'Masquer pendant 7 jours',
  'promo.voir': 'Découvrir',
  'promo.1.titre': 'Des logiciels qui respectent vos fichiers',
  'promo.1.texte':
    'Les autres outils ZEV suivent les mêmes principes : tout en local, rien de caché, tout réversible.',
  'promo.2.titre': 'Un poste de travail plus serein',
  'promo.2.texte':
    'Sauvegarde, nettoyage, organisation : découvrez les logiciels ZEV pour le reste de votre ordinateur.',
  'promo.3.titre': 'Vous aimez ZEV Clarova ?',
  'promo.3.texte': "Parlez-en autour de vous, et jetez un œil à nos autres logiciels.",

  // Known folders
  'lieu.desktop': 'Bureau',
  'lieu.downloads': 'Téléchargements',
  'lieu.documents': 'Documents',
  'lieu.pictures': 'Images',
  'lieu.videos': 'Vidéos',
  'lieu.music': 'Musique',
} as const;

export type Key = keyof typeof fr;
