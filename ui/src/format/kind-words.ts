// The words each kind of operation is told with, wherever the page speaks of one: the preview
// of its plan, the run, the result, and the dashboard's undo button. A tidying keeps the
// tidying road's own texts; a quarantine, a send to a favourite and a rename have theirs, so
// that none of them reads like a tidying. Every key is written out here (the key tables'
// test reads them).
import type { OperationKind, PlanKind } from '../records';

/** A pair of keys for a count: the text for exactly one, the text for any other number. */
export type CountKeys = readonly [one: string, many: string];

export interface PlanWords {
  /** Preview title, with {n}. */
  title: CountKeys;
  /** Preview subtitle, with {dossier}. */
  subtitle: string;
  /** The button that runs the plan, with {n}. */
  run: CountKeys;
  /** Title while the plan runs, and the phase beside its progress. */
  running: string;
  phase: string;
  /** Result titles: all done, partly done, stopped. */
  done: string;
  partial: string;
  stopped: string;
  /** Result text, with {n} and {dossier}. */
  doneText: CountKeys;
  /** The note under the result. */
  undoable: string;
}

const PLAN_WORDS: Record<PlanKind, PlanWords> = {
  rangement: {
    title: ['apercu.titreUn', 'apercu.titre'],
    subtitle: 'apercu.sous',
    run: ['plan.rangerUn', 'plan.ranger'],
    running: 'exec.encours',
    phase: 'exec.progressionPhase',
    done: 'fin.titre',
    partial: 'fin.titrePartiel',
    stopped: 'fin.titreInterrompu',
    doneText: ['fin.texteUn', 'fin.texte'],
    undoable: 'fin.annulable',
  },
  quarantaine: {
    title: ['genre.quarantaine.titreUn', 'genre.quarantaine.titre'],
    subtitle: 'genre.quarantaine.sous',
    run: ['genre.quarantaine.boutonUn', 'genre.quarantaine.bouton'],
    running: 'genre.quarantaine.encours',
    phase: 'genre.quarantaine.phase',
    done: 'genre.quarantaine.fin',
    partial: 'genre.quarantaine.finPartiel',
    stopped: 'genre.quarantaine.finInterrompu',
    doneText: ['genre.quarantaine.finTexteUn', 'genre.quarantaine.finTexte'],
    undoable: 'genre.quarantaine.annulable',
  },
  envoi: {
    title: ['genre.envoi.titreUn', 'genre.envoi.titre'],
    subtitle: 'genre.envoi.sous',
    run: ['genre.envoi.boutonUn', 'genre.envoi.bouton'],
    running: 'genre.envoi.encours',
    phase: 'genre.envoi.phase',
    done: 'genre.envoi.fin',
    partial: 'genre.envoi.finPartiel',
    stopped: 'genre.envoi.finInterrompu',
    doneText: ['genre.envoi.finTexteUn', 'genre.envoi.finTexte'],
    undoable: 'genre.envoi.annulable',
  },
  renommage: {
    title: ['genre.renommage.titreUn', 'genre.renommage.titre'],
    subtitle: 'genre.renommage.sous',
    run: ['genre.renommage.boutonUn', 'genre.renommage.bouton'],
    running: 'genre.renommage.encours',
    phase: 'genre.renommage.phase',
    done: 'genre.renommage.fin',
    partial: 'genre.renommage.finPartiel',
    stopped: 'genre.renommage.finInterrompu',
    doneText: ['genre.renommage.finTexteUn', 'genre.renommage.finTexte'],
    undoable: 'genre.renommage.annulable',
  },
};

/** The words of a plan of `kind`; a plan that does not say its kind is a tidying's. */
export function planWords(kind: PlanKind | null | undefined): PlanWords {
  return kind && Object.prototype.hasOwnProperty.call(PLAN_WORDS, kind) ? PLAN_WORDS[kind] : PLAN_WORDS.rangement;
}

const UNDO_BUTTONS: Record<OperationKind, string> = {
  rangement: 'dashboard.annulerDernier',
  quarantaine: 'genre.quarantaine.annuler',
  envoi: 'genre.envoi.annuler',
  renommage: 'genre.renommage.annuler',
  creation: 'genre.creation.annuler',
};

/** The dashboard's button that undoes the last operation, named by its kind. */
export function undoButtonKey(kind: OperationKind): string {
  return UNDO_BUTTONS[kind] ?? 'dashboard.annulerOp';
}
