// Compile-time checks of the command map, run by `tsc --noEmit` (the first step of
// `npm run build`, which the program's own build runs). Each marked call must be refused: if
// the map ever accepted one, its `@ts-expect-error` would be unused and the build would fail.
// Nothing here runs; the calls only have to type-check (or not).
import type { Invoke } from './commands';
import type { Plan, PlanOptions, ScanResult } from '../records';

export function refusedCalls(invoke: Invoke, scan: ScanResult, plan: Plan, options: PlanOptions): void {
  // @ts-expect-error a misspelt command name
  void invoke('scan_locaton', { path: '/h/Bureau' });
  // @ts-expect-error a command the program does not have
  void invoke('delete_everything');
  // @ts-expect-error a misspelt argument name
  void invoke('scan_location', { pth: '/h/Bureau' });
  // @ts-expect-error a missing argument object
  void invoke('inspect_location');
  // @ts-expect-error a missing argument member
  void invoke('set_setting', { key: 'theme' });
  // @ts-expect-error an argument of the wrong type
  void invoke('history', { limit: '5' });
  // @ts-expect-error an argument the command does not take
  void invoke('undo_operation', { id: 'op', force: true });
  // @ts-expect-error arguments given to a command that takes none
  void invoke('cancel_current', { now: true });
  // @ts-expect-error a plan where the analysis belongs
  void invoke('build_plan', { scan: plan, options });
  // @ts-expect-error an analysis where the plan belongs
  void invoke('execute_plan', { plan: scan });
  // @ts-expect-error no plan is of the kind "creation": an item is created by create_item
  void invoke('execute_plan', { plan: { ...plan, kind: 'creation' } });
  // @ts-expect-error the link arguments keep their names: "lien" and "langue"
  void invoke('open_link', { link: 'site', language: 'fr' });
  // @ts-expect-error a language the page does not have
  void invoke('open_link', { lien: 'site', langue: 'de' });
  // @ts-expect-error the window's folder picker needs both of its flags
  void invoke('plugin:dialog|open', { directory: true });
}

export async function answerTypes(invoke: Invoke): Promise<void> {
  // @ts-expect-error a setting may be absent: the answer can be null
  const value: string = await invoke('get_setting', { key: 'theme' });
  // @ts-expect-error `count_sortable` answers a number
  const count: string = await invoke('count_sortable', { path: '/h/Bureau' });
  // @ts-expect-error there may be nothing left to undo
  const last: { id: string } = await invoke('last_undoable');
  void [value, count, last];
}
