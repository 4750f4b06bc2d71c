// Settings whose failed write the user need not hear about (theme, language, tracked
// locations): the page goes on as chosen, and the next change writes them again.
import { invoke } from '../bridge';

export function storeQuietly(key: string, value: string): void {
  invoke('set_setting', { key, value }).catch(() => undefined);
}
