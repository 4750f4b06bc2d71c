// The two ways a command can travel between the page and the program, behind one interface.
// A transport resolves with the command's JSON result, or rejects with the engine error object
// {code, detail, text} or with the plain text of a bridge error (unknown command, bad argument).

export type EventHandler = (name: string, payload: unknown) => void;

export interface Transport {
  readonly kind: 'window' | 'served';
  call(command: string, args: Record<string, unknown>): Promise<unknown>;
  /** Starts delivering the named event to `handler` (idempotent per name). */
  subscribe(name: string, handler: EventHandler): void;
}
