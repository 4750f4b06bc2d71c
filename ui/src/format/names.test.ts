import { describe, expect, it } from 'vitest';
import { pathText } from './path';
import { createTranslator } from '../i18n/translate';
import {
  allFolderNames,
  categoryName,
  folderAliases,
  folderNames,
  locationName,
  moveStateKey,
  operationLabel,
  operationStateKey,
  operationType,
  profileDescription,
  profileName,
  reasonKey,
} from './names';
import { undoSummary } from './undo-summary';
import type { OperationKind } from '../records';

const paths = pathText('/');

const fr = createTranslator('fr');
const en = createTranslator('en');
const es = createTranslator('es');

describe('display names', () => {
  it('names a system-detected known folder in the user language, anything else by its label', () => {
    const desktop = { id: 'desktop', label: 'Bureau', system_detected: true };
    expect(locationName(en, desktop)).toBe('Desktop');
    expect(locationName(es, { ...desktop, id: 'downloads' })).toBe('Descargas');
    expect(locationName(en, { ...desktop, system_detected: false })).toBe('Bureau');
    expect(locationName(en, { id: 'custom', label: 'Projets', system_detected: false })).toBe('Projets');
    expect(locationName(en, { id: 'scan', label: 'Projets', system_detected: true })).toBe('Projets');
  });

  it('names the known categories by key and others by the engine label', () => {
    expect(categoryName(en, 'a-classer', 'À classer')).toBe('To sort');
    expect(categoryName(es, 'captures', "Captures d'écran")).toBe('Capturas de pantalla');
    expect(categoryName(en, 'doublons', 'x')).toBe('Duplicates');
    expect(categoryName(en, 'favori', 'Favori')).toBe('Favori');
  });

  it('names the known profiles by key and others as the engine gave them', () => {
    expect(profileName(en, { id: 'photos', label: 'Photos' })).toBe('Photos');
    expect(profileDescription(en, { id: 'photos', description: 'x' })).toBe('Images and screenshots only.');
    expect(profileName(en, { id: 'maison', label: 'Maison' })).toBe('Maison');
    expect(profileDescription(en, { id: 'maison', description: 'Le mien' })).toBe('Le mien');
  });
});

describe('folder names for the engine', () => {
  it('gives the thirteen folder names in the current language', () => {
    const names = folderNames(en);
    expect(names).toHaveLength(13);
    expect(names[0]).toEqual(['documents', 'Documents']);
    expect(names[12]).toEqual(['a-classer', 'To sort']);
    expect(folderNames(fr)).toContainEqual(['code', 'Développement']);
  });

  it('lists the distinct names of each folder across the three languages', () => {
    const aliases = new Map(folderAliases());
    expect(aliases.get('pdf')).toEqual(['PDF']);
    expect(aliases.get('a-classer')).toEqual(['À classer', 'To sort', 'Por clasificar']);
    expect(aliases.get('personnel')).toEqual(['Personnel', 'Personal']);
    const flat = allFolderNames();
    expect(flat).toContain('Capturas de pantalla');
    expect(flat.filter((n) => n === 'PDF')).toHaveLength(1);
  });
});

describe('operations', () => {
  // The wording follows the kind the program tells, and the folder the operation worked on:
  // the label stored in the journal is never read.
  it.each([
    ['rangement', '/home/ana/Bureau', 'rangement', 'Tidying of Bureau'],
    ['renommage', '/home/ana/Photos', 'renommage', 'Renaming in Photos'],
    ['envoi', '/home/ana/Factures', 'envoi', 'Sent to Factures'],
    ['creation', '/home/ana/Projets', 'creation', 'Created in Projets'],
    ['quarantaine', '/home/ana/Bureau', 'quarantaine', 'Quarantine in Bureau'],
    ['archivage', '/home/ana/Bureau', 'rangement', 'Tidying of Bureau'],
  ] as const)('%s in %s', (kind, location_path, type, english) => {
    const op = { kind: kind as OperationKind, location_path, label: 'Renommage dans Ailleurs' };
    expect(operationType(op)).toBe(type);
    expect(operationLabel(en, paths, op)).toBe(english);
  });

  it('names the folder of a path ending with a separator, and the root by itself', () => {
    expect(operationLabel(fr, paths, { kind: 'envoi', location_path: '/home/ana/Factures/' })).toBe(
      'Envoi vers Factures',
    );
    expect(operationLabel(fr, paths, { kind: 'rangement', location_path: '/' })).toBe('Rangement de /');
  });

  it('maps reasons and states, with their fallbacks', () => {
    expect(reasonKey('non-empty-directory')).toBe('raison.nonEmptyDirectory');
    expect(reasonKey('future-reason')).toBe('raison.excludedByUser');
    expect(operationStateKey('partially-undone')).toBe('etat.partiallyUndone');
    expect(operationStateKey('other')).toBe('etat.completed');
    expect(moveStateKey('skipped')).toBe('mouvement.skipped');
    expect(moveStateKey('other')).toBe('mouvement.pending');
  });
});

describe('undo summaries', () => {
  const msg = { code: 'undo.creeModifie', params: [['nom', 'notes.txt']] as [string, string][], text: 'x' };
  it('words a tidying undo with the left and failed parts', () => {
    expect(undoSummary(fr, 'rangement', { restored: 4, skipped: 1, failed: 2, details: [] })).toBe(
      "4 éléments remis à leur place. 1 laissé où il est : rien n'a été écrasé. 2 en échec.",
    );
    expect(undoSummary(en, 'envoi', { restored: 1, skipped: 0, failed: 0, details: [] })).toBe(
      '1 item put back in place.',
    );
  });

  it('words a rename undo as restored names', () => {
    expect(undoSummary(en, 'renommage', { restored: 3, skipped: 2, failed: 0, details: [] })).toBe(
      '3 names restored. 2 left where they are: nothing was overwritten.',
    );
  });

  it('words a creation undo by what was removed and kept', () => {
    expect(undoSummary(en, 'creation', { restored: 1, skipped: 0, failed: 0, details: [] })).toBe(
      '1 created item was removed.',
    );
    expect(undoSummary(en, 'creation', { restored: 2, skipped: 1, failed: 0, details: [msg] })).toBe(
      '2 created items were removed. 1 kept because it changed since it was created.',
    );
    expect(undoSummary(en, 'creation', { restored: 0, skipped: 1, failed: 0, details: [msg, msg] })).toBe(
      'notes.txt: modified since it was created, kept. notes.txt: modified since it was created, kept.',
    );
    expect(undoSummary(en, 'creation', { restored: 0, skipped: 2, failed: 1, details: [] })).toBe(
      'Nothing was removed: 2 items changed since they were created and are kept. 1 failed.',
    );
  });
});
