import { describe, expect, it } from 'vitest';
import { availableEntries, homeView, navOwner, type View } from './views';

describe('navigation', () => {
  it('shows only the entries whose screens exist, in side bar order', () => {
    const shell = new Set<View>(['accueil', 'emplacements', 'reglages', 'apropos']);
    expect(availableEntries(shell).map((e) => e.view)).toEqual(['emplacements', 'reglages', 'apropos']);
    expect(availableEntries(new Set<View>([...shell, 'dashboard'])).map((e) => e.view)[0]).toBe('dashboard');
  });

  it('lands on the dashboard once it exists, on the locations until then', () => {
    expect(homeView(new Set<View>(['emplacements']))).toBe('emplacements');
    expect(homeView(new Set<View>(['emplacements', 'dashboard']))).toBe('dashboard');
  });

  it('marks the dashboard current during an analysis and its plan', () => {
    expect(navOwner('analyse')).toBe('dashboard');
    expect(navOwner('plan')).toBe('dashboard');
    expect(navOwner('reglages')).toBe('reglages');
    // A plan keeps the entry of the screen it was prepared from.
    expect(navOwner('plan', 'rangement')).toBe('dashboard');
    expect(navOwner('plan', 'quarantaine')).toBe('doublons');
    expect(navOwner('plan', 'envoi')).toBe('recherche');
    expect(navOwner('analyse', 'quarantaine')).toBe('dashboard');
    expect(navOwner('historique', 'quarantaine')).toBe('historique');
  });
});
