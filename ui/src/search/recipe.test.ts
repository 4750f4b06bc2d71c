import { describe, expect, it } from 'vitest';
import { clampDigits, clampStart, defaultRecipe, withExtensionChange } from './recipe';

describe('rename recipe', () => {
  it('starts with a recipe that changes no name', () => {
    expect(defaultRecipe()).toEqual({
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
    });
    expect(defaultRecipe()).not.toBe(defaultRecipe());
  });

  it.each<[string | number, number]>([
    ['1', 1],
    ['0', 0],
    ['-3', 0],
    ['12.7', 12],
    ['', 0],
    ['abc', 0],
    [99_999_999_999, 4_294_967_295],
    [7, 7],
  ])('first number %j becomes %d', (field, value) => {
    expect(clampStart(field)).toBe(value);
  });

  it.each<[string | number, number]>([
    ['2', 2],
    ['0', 1],
    ['1', 1],
    ['6', 6],
    ['9', 6],
    ['', 1],
    ['x', 1],
    ['3.9', 3],
  ])('width %j becomes %d', (field, value) => {
    expect(clampDigits(field)).toBe(value);
  });

  it('ticks the extension change to an empty extension and unticks it to each item keeping its own', () => {
    const ticked = withExtensionChange({ ...defaultRecipe(), prefix: 'x' }, true);
    expect(ticked.new_extension).toBe('');
    expect(ticked.prefix).toBe('x');
    expect(withExtensionChange({ ...ticked, new_extension: 'jpg' }, false).new_extension).toBeNull();
  });
});
