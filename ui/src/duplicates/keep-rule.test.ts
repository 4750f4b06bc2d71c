import { describe, expect, it } from 'vitest';
import { DEFAULT_KEEP_RULE, keepRuleReady, keepRuleText, parseKeepRule, withKind } from './keep-rule';

describe('keep rule setting', () => {
  it.each([
    [null, DEFAULT_KEEP_RULE],
    ['', DEFAULT_KEEP_RULE],
    ['pas du JSON', DEFAULT_KEEP_RULE],
    ['"newest"', DEFAULT_KEEP_RULE],
    ['{"rule":"biggest"}', DEFAULT_KEEP_RULE],
    ['{"rule":"newest","folder":null}', { rule: 'newest', folder: null }],
    ['{"rule":"no-copy-marker","folder":"/h/x"}', { rule: 'no-copy-marker', folder: null }],
    ['{"rule":"inside-folder","folder":"/h/Documents"}', { rule: 'inside-folder', folder: '/h/Documents' }],
    // A folder rule without its folder cannot be used.
    ['{"rule":"inside-folder","folder":null}', DEFAULT_KEEP_RULE],
    ['{"rule":"inside-folder","folder":""}', DEFAULT_KEEP_RULE],
  ])('reads %j', (text, rule) => {
    expect(parseKeepRule(text)).toEqual(rule);
  });

  it('stores what it reads back', () => {
    for (const rule of [
      { rule: 'shortest-path', folder: null },
      { rule: 'inside-folder', folder: '/h/Documents' },
    ] as const) {
      expect(parseKeepRule(keepRuleText(rule))).toEqual(rule);
    }
    expect(keepRuleText({ rule: 'newest', folder: '/h/x' })).toBe('{"rule":"newest","folder":null}');
  });

  it('keeps the folder only for the folder rule and tells when that rule lacks it', () => {
    const inside = withKind({ rule: 'inside-folder', folder: '/h/Documents' }, 'newest');
    expect(inside).toEqual({ rule: 'newest', folder: null });
    expect(keepRuleReady(withKind(inside, 'inside-folder'))).toBe(false);
    expect(keepRuleReady({ rule: 'inside-folder', folder: '/h/Documents' })).toBe(true);
    expect(keepRuleReady(DEFAULT_KEEP_RULE)).toBe(true);
  });
});
