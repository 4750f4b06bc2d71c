import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import { parseLearntKeys, startedKey, watchKey } from './watching';

const paths = pathText('/');

describe('the watch of a tracked location', () => {
  it.each([
    ['listed as written', '/h/Bureau', ['/h/Bureau'], {}, '/h/Bureau'],
    ['not watched', '/h/Bureau', ['/h/Images'], {}, null],
    ['nothing watched', '/h/Bureau', [], {}, null],
    ['written with a trailing slash', '/h/Bureau/', ['/h/Bureau'], {}, '/h/Bureau'],
    ['listed with a trailing slash', '/h/Bureau', ['/h/Bureau/'], {}, '/h/Bureau/'],
    ['a longer name is another folder', '/h/Bureau', ['/h/Bureau2', '/h/Bureau/x'], {}, null],
    ['the root', '/', ['/'], {}, '/'],
    [
      'reached through a link: the key learnt at start',
      '/h/Desk',
      ['/data/Desk'],
      { '/h/Desk': '/data/Desk' },
      '/data/Desk',
    ],
    ['a learnt key no longer listed', '/h/Desk', ['/h/Other'], { '/h/Desk': '/data/Desk' }, null],
  ] as [string, string, string[], Record<string, string>, string | null][])('%s', (_, path, watched, learnt, key) => {
    expect(watchKey(paths, path, watched, learnt)).toBe(key);
  });
});

describe('the key a new watch was given', () => {
  it.each([
    ['the path itself', '/h/Bureau', ['/h/Images'], ['/h/Images', '/h/Bureau'], '/h/Bureau'],
    ['already watched before', '/h/Bureau', ['/h/Bureau'], ['/h/Bureau'], '/h/Bureau'],
    ['the one new key (a link resolved)', '/h/Desk', ['/h/Images'], ['/data/Desk', '/h/Images'], '/data/Desk'],
    ['unclear: two new keys', '/h/Desk', [], ['/a', '/b'], null],
    ['unclear: nothing new', '/h/Desk', ['/a'], ['/a'], null],
  ] as [string, string, string[], string[], string | null][])('%s', (_, path, before, after, key) => {
    expect(startedKey(paths, path, before, after)).toBe(key);
  });
});

describe('the stored learnt keys', () => {
  it.each([
    ['absent', null, {}],
    ['not JSON', '{', {}],
    ['an array', '["/h/Desk"]', {}],
    ['keys that are texts', '{"/h/Desk":"/data/Desk","/h/x":3}', { '/h/Desk': '/data/Desk' }],
  ] as [string, string | null, Record<string, string>][])('%s', (_, value, keys) => {
    expect(parseLearntKeys(value)).toEqual(keys);
  });
});
