import { describe, expect, it } from 'vitest';
import type { Msg, OperationSummary } from '../records';
import { interruptedIds, interruptedOperations } from './recovered';

const marked = (id: string, n = '3'): Msg => ({
  code: 'reprise.marquee',
  params: [
    ['n', n],
    ['operation', id],
  ],
  text: `Opération ${id} marquée comme interrompue (${n} déplacements confirmés).`,
});
const confirmed: Msg = { code: 'reprise.confirme', params: [['chemin', '/h/Bureau/PDF/a.pdf']], text: '…' };

const op = (id: string, extra: Partial<OperationSummary> = {}): OperationSummary => ({
  id,
  label: 'Rangement de Bureau',
  location_path: '/h/Bureau',
  status: 'interrupted',
  started_ms: 1,
  finished_ms: 2,
  total: 10,
  succeeded: 3,
  failed: 0,
  skipped: 0,
  undoable: true,
  kind: 'rangement',
  in_place: 3,
  ...extra,
});

describe('operations recovery marked interrupted', () => {
  it('are the ones the notes name, each once, in the order of the notes', () => {
    expect(interruptedIds([confirmed, marked('b'), marked('a'), marked('b')])).toEqual(['b', 'a']);
    // A note of an older program, without the operation's name, names none.
    expect(interruptedIds([{ code: 'reprise.marquee', params: [['n', '1']], text: '' }])).toEqual([]);
  });

  it('are found in the journal, leaving out those with nothing left to undo', () => {
    const history = [op('a'), op('b'), op('c', { undoable: false, in_place: 0 }), op('d')];
    const found = interruptedOperations([marked('c'), confirmed, marked('b'), marked('a'), marked('gone')], history);
    expect(found.map((o) => o.id)).toEqual(['b', 'a']);
  });
});
