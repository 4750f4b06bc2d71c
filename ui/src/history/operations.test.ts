import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import { createTranslator, type Tables } from '../i18n/translate';
import type { OperationSummary } from '../records';
import { canUndo, operationCard, operationTone } from './operations';

const paths = pathText('/');

const TABLES: Tables = {
  fr: {
    'op.rangement': 'Rangement de {x}',
    'op.renommage': 'Renommage dans {x}',
    'history.elementsDeplaces': '{n} déplacés',
    'history.elementsDeplacesUn': '{n} déplacé',
    'history.elementsRenommes': '{n} renommés',
    'history.elementsRenommesUn': '{n} renommé',
    'history.elementsCrees': '{n} créés',
    'history.elementsCreesUn': '{n} créé',
    'history.laisses': '{n} laissés',
    'history.laissesUn': '{n} laissé',
    'history.echecs': '{n} en échec',
  },
  en: { 'op.rangement': 'Tidying of {x}' },
  es: {},
};
const fr = createTranslator('fr', TABLES);

const op = (extra: Partial<OperationSummary> = {}): OperationSummary => ({
  id: 'op',
  label: 'Rangement de Bureau',
  location_path: '/home/camille/Bureau',
  status: 'completed',
  started_ms: Date.UTC(2025, 2, 5, 14, 0),
  finished_ms: Date.UTC(2025, 2, 5, 14, 7),
  total: 3,
  succeeded: 3,
  failed: 0,
  skipped: 0,
  undoable: true,
  kind: 'rangement',
  in_place: 3,
  ...extra,
});

describe('state badge of an operation', () => {
  it.each([
    ['running', 'primary'],
    ['completed', 'success'],
    ['interrupted', 'alert'],
    ['undone', 'neutral'],
    ['partially-undone', 'alert'],
    // A state this page does not know reads as completed.
    ['archived', 'success'],
  ])('%s → %s', (status, tone) => {
    expect(operationTone(status)).toBe(tone);
  });
});

describe('undo offered on a card', () => {
  it.each([
    [true, 'completed', true],
    [true, 'partially-undone', true],
    [true, 'interrupted', true],
    [true, 'running', true],
    [true, 'undone', false],
    [false, 'completed', false],
    [false, 'partially-undone', false],
  ])('undoable %s, state %s → %s', (undoable, status, offered) => {
    expect(canUndo(op({ undoable, status }))).toBe(offered);
  });
});

describe('card of an operation', () => {
  it('shows the label in the language, the state, the end date, the shortened place and the counts', () => {
    const card = operationCard(fr, paths, op({ skipped: 1, failed: 2, status: 'partially-undone' }), 'UTC');
    expect(card).toEqual({
      label: 'Rangement de Bureau',
      stateKey: 'etat.partiallyUndone',
      tone: 'alert',
      date: '05 mars 2025 à 14:07',
      place: '/home/camille/Bureau',
      counts: ['3 déplacés', '1 laissé', '2 en échec'],
      undoable: true,
    });
    expect(operationCard(createTranslator('en', TABLES), paths, op(), 'UTC').label).toBe('Tidying of Bureau');
  });

  it('dates an unfinished operation by its start', () => {
    expect(operationCard(fr, paths, op({ finished_ms: null, status: 'running' }), 'UTC').date).toBe(
      '05 mars 2025 à 14:00',
    );
  });

  it('counts by the kind of operation', () => {
    expect(operationCard(fr, paths, op({ kind: 'renommage', succeeded: 1 }), 'UTC').counts).toEqual(['1 renommé']);
    expect(operationCard(fr, paths, op({ kind: 'creation', succeeded: 2 }), 'UTC').counts).toEqual(['2 créés']);
  });

  it('words the label by the kind and the place, whatever the journal stored', () => {
    const renamed = op({ kind: 'renommage', label: 'Rangement de Bureau', location_path: '/home/camille/Photos' });
    expect(operationCard(fr, paths, renamed, 'UTC').label).toBe('Renommage dans Photos');
  });

  it('shortens a long place to 34 characters, head and last two folders kept', () => {
    const long = '/home/camille/Documents/Administratif/Impôts/2024/Justificatifs';
    expect(operationCard(fr, paths, op({ location_path: long }), 'UTC').place).toBe('/…/2024/Justificatifs');
    expect(operationCard(fr, paths, op({ location_path: '/home/camille/Documents/Factures/2024' }), 'UTC').place).toBe(
      '/…/Factures/2024',
    );
    const exact = `/${'a'.repeat(33)}`;
    expect(operationCard(fr, paths, op({ location_path: exact }), 'UTC').place).toBe(exact);
  });
});
