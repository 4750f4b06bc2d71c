import { describe, expect, it } from 'vitest';
import { pathText } from '../format/path';
import { favouriteName } from './favourite-name';

const paths = pathText('/');

describe('favourite names', () => {
  it.each([
    [{ path: '/srv/Factures', label: 'Factures' }, 'Factures'],
    [{ path: '/srv/Factures', label: '  ' }, '/srv/Factures'],
    [{ path: '/srv/Factures', label: '' }, '/srv/Factures'],
    [{ path: `/home/ana/${'x'.repeat(30)}/${'y'.repeat(30)}/Factures`, label: '' }, `/…/${'y'.repeat(30)}/Factures`],
  ])('names %j %s', (favourite, name) => {
    expect(favouriteName(paths, favourite)).toBe(name);
  });
});
