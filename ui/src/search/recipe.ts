// The batch rename recipe of the rename panel: its starting values, and the limits its number
// fields keep to (the first number is 0 or more, the width of numbers 1 to 6 digits).
import type { RenameRecipe } from './records';

/** A recipe that changes nothing until the user fills it in. */
export function defaultRecipe(): RenameRecipe {
  return {
    prefix: '',
    suffix: '',
    find: '',
    replace: '',
    find_ignore_case: true,
    numbering: false,
    start_at: 1,
    digits: 2,
    number_at_start: false,
    separator: ' ',
    case: 'unchanged',
    prepend_date: false,
    template: '',
    new_extension: null,
  };
}

const LARGEST_START = 4_294_967_295;

/** A whole number read from a field, or `fallback` when it holds none. */
function whole(value: string | number, fallback: number): number {
  const n = typeof value === 'number' ? value : Number(String(value).trim());
  return String(value).trim() === '' || !Number.isFinite(n) ? fallback : Math.trunc(n);
}

/** The number of the first item: a whole number from 0 up. */
export function clampStart(value: string | number): number {
  return Math.min(LARGEST_START, Math.max(0, whole(value, 0)));
}

/** The width of the numbers: 1 to 6 digits. */
export function clampDigits(value: string | number): number {
  return Math.min(6, Math.max(1, whole(value, 1)));
}

/** Ticking "change the extension" starts from an empty one (no extension); unticking keeps each. */
export function withExtensionChange(recipe: RenameRecipe, on: boolean): RenameRecipe {
  return { ...recipe, new_extension: on ? '' : null };
}
